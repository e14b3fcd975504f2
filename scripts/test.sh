#!/usr/bin/env bash
# Builds everything and runs every test; the scene needs an X server, so the tests run
# inside a virtual one. The server must not reset when its last client leaves: tests come and
# go in parallel, and one that connects while the server resets fails to find a display.
# $MIXDESK_JOBS sets how many compilations and tests run at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIXDESK_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"

cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure --parallel "${MIXDESK_JOBS:-$(nproc)}" "$@"
