#!/usr/bin/env bash
# Builds and starts mixdesk; without a display it runs inside a virtual X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIXDESK_BUILD_DIR:-$root/build}

"$root/scripts/build.sh" mixdesk

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/app/mixdesk" "$@"
fi
exec "$build/app/mixdesk" "$@"
