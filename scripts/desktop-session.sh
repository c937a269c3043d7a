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

# Starts Xvfb on a display number no other server holds (it writes the number once it accepts
# connections), then openbox, which is up once it names itself on the root window. Returns 1 and
# leaves nothing running when either does not come up.
start_desktop() {
  : >"$work/display"
  Xvfb -displayfd 5 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" 9>&- &
  xvfb=$!
  for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$work/display" ]; then
    echo "desktop-session: Xvfb did not start" >"$work/why"
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  # A server can write its number and still end or refuse connections (CI saw openbox find no
  # display once): check that it answers before a window manager is put on it.
  for _ in $(seq 1 100); do
    xprop -root >/dev/null 2>&1 && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if ! kill -0 "$xvfb" 2>/dev/null || ! xprop -root >/dev/null 2>&1; then
    echo "desktop-session: Xvfb on $DISPLAY does not answer" >"$work/why"
    return 1
  fi
  openbox --sm-disable >"$work/openbox.log" 2>&1 9>&- &
  wm=$!
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
  echo "desktop-session: openbox did not start" >"$work/why"
  return 1
}

stop_desktop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  wm=
  xvfb=
}
trap 'stop_desktop; rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=xcb
# Sessions that CTest starts at the same moment take turns to start their servers (the servers
# never hold the turn: their descriptor 9 is closed), and a start that failed is tried again on a
# fresh server.
exec 9>"${TMPDIR:-/tmp}/tallimar-desktop-session.lock"
started=
for attempt in 1 2 3 4 5; do
  flock -w 60 9
  if start_desktop; then
    started=1
  else
    stop_desktop
  fi
  flock -u 9
  [ -n "$started" ] && break
  sleep 0.$((RANDOM % 9 + 1))
done
exec 9>&-
if [ -z "$started" ]; then
  cat "$work/why" >&2
  cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null
  exit 1
fi

"$@"
