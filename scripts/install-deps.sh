#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the fault trial need; does nothing when all are there.
set -euo pipefail
pkgs=(cmake ninja-build g++ ccache pkg-config
      qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
      libsqlite3-dev libxlsxwriter-dev libzip-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-svg-dev libqt6svg6 breeze-icon-theme fonts-liberation2
      dbus dbus-bin libglib2.0-bin xvfb xauth xdotool openbox x11-utils strace sqlite3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages and not root: install them with apt-get: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
