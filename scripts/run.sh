#!/usr/bin/env bash
# Builds and starts mixdesk; without a display it runs inside a virtual X server.
# The program runs from an optimised build in a folder of its own ($MIXDESK_RUN_BUILD_DIR
# or ./build-release), beside the debug build of the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIXDESK_RUN_BUILD_DIR:-$root/build-release}

MIXDESK_BUILD_DIR="$build" MIXDESK_BUILD_TYPE=Release "$root/scripts/build.sh" mixdesk

# The scene's QML extension modules, built beside the program.
export QML2_IMPORT_PATH="$build/qml${QML2_IMPORT_PATH:+:$QML2_IMPORT_PATH}"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # Room for the widest window: the M60 layout's two screens side by side, and its menu bar.
  exec xvfb-run -a -s "-screen 0 3840x1280x24" "$build/app/mixdesk" "$@"
fi
exec "$build/app/mixdesk" "$@"
