#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the fault trial need, and the
# German and French locales that tests run some cases under; does nothing when all are there.
set -euo pipefail
pkgs=(cmake ninja-build g++ ccache pkg-config
      qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
      libsqlite3-dev libxlsxwriter-dev libzip-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-svg-dev libqt6svg6 breeze-icon-theme fonts-liberation2
      dbus dbus-bin libglib2.0-bin xvfb xauth xdotool openbox x11-utils strace sqlite3 locales gnumeric
      poppler-utils)
# The desktops the tests run on besides C.UTF-8: German (a decimal comma, "." grouping thousands,
# day-first dates) and French (a decimal comma, a narrow no-break space grouping thousands).
locales=(de_DE.UTF-8 fr_FR.UTF-8)
has_locale() { locale -a 2>/dev/null | grep -qix "$(sed 's/\.UTF-8$/.utf-\\?8/' <<<"$1")"; }
missing_locales() {
  local l
  for l in "${locales[@]}"; do has_locale "$l" || echo "$l"; done
}
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$(missing_locales)" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -eq 0 ] || echo "Missing packages and not root: install them with apt-get: ${missing[*]}" >&2
  for l in $(missing_locales); do
    echo "Missing locale $l and not root: add it to /etc/locale.gen and run locale-gen" >&2
  done
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
generate=$(missing_locales)
if [ -n "$generate" ]; then
  echo "Generating the locales" $generate
  touch /etc/locale.gen
  for locale in $generate; do
    # The line as Debian's list has it, commented out or not there at all.
    if grep -q "^# *$locale UTF-8" /etc/locale.gen; then
      sed -i "s/^# *$locale UTF-8/$locale UTF-8/" /etc/locale.gen
    elif ! grep -q "^$locale UTF-8" /etc/locale.gen; then
      echo "$locale UTF-8" >>/etc/locale.gen
    fi
  done
  locale-gen >/dev/null
  [ -z "$(missing_locales)" ] || { echo "The locales $(missing_locales) could not be generated" >&2; exit 1; }
fi
