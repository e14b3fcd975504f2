#!/usr/bin/env bash
# Installs what is missing, configures once and builds incrementally.
# Usage: scripts/build.sh [target...]   (the build folder is $MIXDESK_BUILD_DIR or ./build;
# a new folder is configured with the build type $MIXDESK_BUILD_TYPE, Debug by default).
# Jobs: $MIXDESK_JOBS, else CMake's own $CMAKE_BUILD_PARALLEL_LEVEL, else one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIXDESK_BUILD_DIR:-$root/build}
type=${MIXDESK_BUILD_TYPE:-Debug}

"$root/scripts/install-deps.sh"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type"
fi
jobs=${MIXDESK_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
if (($# > 0)); then
  cmake --build "$build" --parallel "$jobs" --target "$@"
else
  cmake --build "$build" --parallel "$jobs"
fi
