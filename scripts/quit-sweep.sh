#!/usr/bin/env bash
# The quit sweeps against a build of the program with AddressSanitizer and
# UndefinedBehaviorSanitizer: every state the sweeps bring about is quit both ways, several times
# each (MIXDESK_QUIT_SWEEP_RUNS, 3 by default), and a quit that crashes or reports memory misuse
# fails; so does the end of a program whose display goes away. The instrumented program is built in ./build-asan (MIXDESK_ASAN_BUILD_DIR), the test
# program that drives it in the ordinary test build. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${MIXDESK_ASAN_BUILD_DIR:-$root/build-asan}
build=${MIXDESK_BUILD_DIR:-$root/build}
jobs=${MIXDESK_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

"$root/scripts/build.sh" test_e2e
if [[ ! -f "$asan/build.ninja" ]]; then
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIXDESK_ASAN=ON -DMIXDESK_BUILD_TESTS=OFF \
    -DMIXDESK_BUILD_BENCH=OFF -DMIXDESK_HEADER_CHECK=OFF
fi
cmake --build "$asan" --parallel "$jobs" --target mixdesk quorvelworksurface quorvelcomponents

export MIXDESK_QUIT_SWEEP_BUILD="$asan"
export MIXDESK_QUIT_SWEEP_RUNS=${MIXDESK_QUIT_SWEEP_RUNS:-3}
# Leaks at the end are not what the sweep looks for: the program leaves the objects of a thread
# that did not end to that thread, and Qt and fontconfig keep caches to the end.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure --parallel "$jobs" \
  -R '^(HeldStates|SceneStates)/ProgramQuit|ADisplayThatGoesAway' "$@"
