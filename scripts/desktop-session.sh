#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X screen (Xvfb, on a free display number) with
# the openbox window manager, so that windows get frames, title bars and maximized sizes from a
# window manager as on a user's desktop. The command's status is the script's.
#   scripts/desktop-session.sh [--size WxH] COMMAND [ARGUMENT...]
set -uo pipefail
size=1024x768
if [ "${1:-}" = "--size" ]; then
  size=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--size WxH] COMMAND [ARGUMENT...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a display number no other server holds and writes it once it accepts connections.
Xvfb -displayfd 5 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "desktop-session: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb

# The window manager is up once it names itself on the root window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "desktop-session: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

"$@"
