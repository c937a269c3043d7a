#!/usr/bin/env bash
# Starts the program on the demo site (created under ./demo-site on first use).
set -euo pipefail
build=${1:-build/run}; shift || true
exec "$build/src/app/tallimar" "$@"
