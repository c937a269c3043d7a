#!/usr/bin/env bash
# Starts the program on the demo site, creating ./demo-site on first use. When the stand-in
# sibling add-ins are built, they run on a private session bus beside the program, each serving
# its data folder of the demo site: the site's data folder, where every add-in keeps its files
# (on a site made before they moved there, siblings/<name>, the maintenance add-in's in the data
# folder once it had moved).
set -euo pipefail
build=${1:-build/run}; shift || true
site=${TALLIMAR_DEMO_SITE:-demo-site}
program="$build/src/app/tallimar"
# The demo host's preferred date format is month first (MM/DD/YYYY); the start-up refuses a
# desktop whose short-date order differs, so the demo runs with a month-first pattern unless one
# is given.
export TALLIMAR_SHORT_DATE=${TALLIMAR_SHORT_DATE:-M/d/yyyy}
sibling="$build/tools/tallimar-sibling/tallimar-sibling"

if [ ! -f "$site/host-profile.ini" ]; then
  "$build/tools/tallimar-demo/tallimar-demo" "$site"
fi

if [ -x "$sibling" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- bash -c '
    sibling=$1 program=$2 site=$3; shift 3
    for name in pellory dravlin sorbeck ombrane; do
      data="$site/data"
      if [ ! -f "$site/data/gEInfo.mdb" ]; then
        data="$site/siblings/$name"
        [ "$name" = sorbeck ] && [ -f "$site/data/gTasks.mdb" ] && data="$site/data"
      fi
      "$sibling" "$name.clsmain" --program "$site/siblings/$name" --data "$data" &
    done
    "$sibling" Corvane.clsMain --program "$site/siblings/corvane" --data "$site/siblings/corvane" \
      --outbox "$site/siblings/corvane/outbox" &
    sleep 0.5
    "$program" --site "$site" "$@"
    status=$?
    kill $(jobs -p) 2>/dev/null || true
    exit $status' run-demo "$sibling" "$program" "$site" "$@"
fi
exec "$program" --site "$site" "$@"
