#!/usr/bin/env bash
# A trial of the host requests under real I/O errors, made by strace in the served program. For
# N = 1, 2, 3 ... the Nth fdatasync of the call fails with EIO (`sync`), its Nth pwrite64 with
# ENOSPC or EIO (`full`, `write`) or its Nth unlink with EIO (`unlink`), each time on a fresh copy of the demo site with the stand-in
# add-ins on a private bus, until the call meets no failure. After each call the site's files are
# read: a True answer must come with the whole movement stored, a False one with nothing of it; a
# retry after False must book once. One line per N; the last line says whether every N agreed.
#   scripts/fault-trial.sh [build-dir] [receipt|consumption] [sync|full|write|unlink]
# Needs strace, dbus-run-session, gdbus and sqlite3 (scripts/install-deps.sh installs them).
set -euo pipefail
build=$(realpath "${1:-build/run}")
request=${2:-receipt}
mode=${3:-sync}
program=$build/src/app/tallimar
for tool in strace dbus-run-session gdbus sqlite3; do
  command -v "$tool" >/dev/null || { echo "fault-trial: $tool is missing" >&2; exit 2; }
done
[ -x "$program" ] || { echo "fault-trial: no program at $program" >&2; exit 2; }

if [ "${FAULT_TRIAL_INSIDE:-}" != 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$build/tools/tallimar-demo/tallimar-demo" "$work/pristine" >/dev/null
  FAULT_TRIAL_INSIDE=1 FAULT_TRIAL_WORK=$work dbus-run-session -- bash "$0" "$@"
  exit $?
fi

work=$FAULT_TRIAL_WORK
site=$work/site
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=offscreen
export TALLIMAR_SHORT_DATE=M/d/yyyy
sibling=$build/tools/tallimar-sibling/tallimar-sibling
key=VT62KX
C="gdbus call --session --dest Tallimar.clsMain --object-path /clsMain --method Tallimar._clsMain"
case $mode in
  sync) inject="fdatasync:error=EIO"; traced=fdatasync ;;
  full) inject="pwrite64:error=ENOSPC"; traced=pwrite64 ;;
  write) inject="pwrite64:error=EIO"; traced=pwrite64 ;;
  unlink) inject="unlink:error=EIO"; traced=unlink ;;
  *) echo "fault-trial: mode sync, full, write or unlink" >&2; exit 2 ;;
esac

q() { sqlite3 "$site/data/$1" "$2"; }
# What the request stores, as one line.
state() {
  if [ "$request" = receipt ]; then
    echo "lots $(q gTalm.mdb "select count(*) || '/' || total(Quantity) from Inventory where Item collate binary = 'FLT-AIR-2020'")" \
      "log $(q gXact.mdb "select count(*) from Trans where xType collate binary = 'PO RECEIVE' and xItem collate binary = 'FLT-AIR-2020'")"
  else
    echo "stock $(q gTalm.mdb "select total(Quantity) from Inventory where Item collate binary in ('SEAL-CR-12345', 'BLT-A42')")" \
      "log $(q gXact.mdb "select count(*) from Trans where xType collate binary = 'WO CONSUME'")" \
      "booked $(q gWOC.mdb "select count(*) from cParts where WONum collate binary = 'WO-1003'")" \
      "reserved $(q gTalm.mdb "select count(*) from InvReserved where WONumber collate binary = 'WO-1003'")"
  fi
}
call() {
  if [ "$request" = receipt ]; then
    $C.AddInventory FLT-AIR-2020 3 12.50 ADMINISTRATOR PO-7001 true 2>&1 || true
  else
    $C.ConsumeParts WO-1003 "$key" true 2>&1 || true
  fi
}
start() {
  rm -rf "$site" "$HOME" && cp -a "$work/pristine" "$site" && mkdir -p "$HOME"
  for name in pellory dravlin sorbeck ombrane; do
    "$sibling" "$name.clsmain" --program "$site/siblings/$name" --data "$site/data" >/dev/null 2>&1 &
  done
  "$program" --serve >"$work/program.log" 2>&1 &
  pid=$!
  gdbus wait --session --timeout 60 Tallimar.clsMain
  $C.R_PATH "[<'$site/host'>, <'$site/host'>, <'$site/host'>, <'$site/host/log'>, <'$site/host'>,
    <'$site/host'>, <'$site/host'>, <'$site/data'>]" >/dev/null
  if [ "$request" = consumption ]; then
    $C.AddReserved "[<'WO-1003·SEAL-CR-12345·4'>, <'WO-1003·BLT-A42·1'>]" true "$key" >/dev/null
  fi
}
stop() {
  kill ${pid:-} $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT

start
before=$(state)
call >/dev/null
after=$(state)
stop
echo "$request, $mode faults; before: $before; after a call without faults: $after"
agreed=1
for ((n = ${FAULT_TRIAL_FROM:-1}; n <= 200; n++)); do
  start
  strace -f -qq -y -e trace=$traced -e inject=$inject:when=$n -o "$work/strace.log" -p "$pid" &
  tracer=$!
  sleep 1
  answer=$(call | tr -d '\n')
  kill -INT "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  met=$(grep -c INJECTED "$work/strace.log" || true)
  # The file whose operation failed, as strace names it or its descriptor.
  failed=$( (grep -m1 INJECTED "$work/strace.log" || true) | sed -n 's/^[^<"]*[<"]\([^>"]*\)[>"].*/\1/p')
  failed=${failed#"$site/"}
  stored=$(state)
  line="N=$n (${failed:-no fault met}) answer $answer, stored: $stored"
  ok=1
  case $answer in
    *true*) [ "$stored" = "$after" ] || ok=0 ;;
    *) [ "$stored" = "$before" ] || ok=0
       retry=$(call | tr -d '\n')
       again=$(state)
       line="$line; retry $retry, stored: $again"
       [[ $retry == *true* && "$again" = "$after" ]] || ok=0 ;;
  esac
  stop
  [ "$ok" = 1 ] || { agreed=0; line="$line  <- DISAGREES"; }
  echo "$line"
  [ "$met" -gt 0 ] || break
done
[ "$agreed" = 1 ] && echo "every N agreed" || { echo "some N disagreed"; exit 1; }
