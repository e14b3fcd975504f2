#!/usr/bin/env bash
# Builds test programs with ThreadSanitizer in a folder of their own, runs each under a virtual X
# server and sums up the race detector's reports by location.
# Usage: scripts/tsan.sh [test program...] [-- gtest arguments...]
#   default programs: test_core test_app (others: test_common test_engine test_database
#   test_ui test_plugins test_worksurface ...); for example
#   scripts/tsan.sh test_core -- --gtest_filter='SnapshotManager*'
# The build folder is $MIXDESK_TSAN_BUILD_DIR or ./build-tsan; the reports and their summary go
# to $MIXDESK_TSAN_REPORTS or <build>/tsan-reports. $MIXDESK_JOBS sets the compilations at once
# (default 4: the build is large and runs niced beside other work). $MIXDESK_TSAN_SHARDS=n runs
# each program as n processes at once, each with its share of the tests (gtest's sharding):
# test_app takes over an hour in one process, under half an hour in three.
# Qt and the standard library are Debian's own, uninstrumented. cmake/TsanQtSync.cpp marks the
# hand-overs that Qt makes for the project's code; scripts/tsan.supp silences, each with its
# reason, what is still Qt's own; a report whose accesses were all made inside such a library
# is counted apart ("qt"), as is one on an exception object that the C++ library frees when its
# last reference goes (the library counts the references out of the detector's sight). A frame
# counts for the module that holds its address, not for the names the symbolizer gives it.
# Exit status: 0 when no report lies in the project's code and every test passed, 1 otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIXDESK_TSAN_BUILD_DIR:-$root/build-tsan}
jobs=${MIXDESK_JOBS:-4}
shards=${MIXDESK_TSAN_SHARDS:-1}

programs=()
while (($# > 0)) && [[ "$1" != "--" ]]; do
  programs+=("$1")
  shift
done
[[ "${1:-}" == "--" ]] && shift
gtest_args=("$@")
((${#programs[@]} > 0)) || programs=(test_core test_app)

# clang and its sanitizer runtimes come with the fuzz build's packages.
"$root/scripts/install-deps.sh" --fuzz

start=$(date +%s)
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DMIXDESK_TSAN=ON -DMIXDESK_HEADER_CHECK=OFF -DMIXDESK_BUILD_BENCH=OFF
fi
# The instrumented objects stay out of the shared compiler cache, which holds the normal builds'
# objects; the debug information then names the sources by their full paths.
# $MIXDESK_TSAN_SKIP_BUILD=1 runs what is built, for example while another program builds.
if [[ "${MIXDESK_TSAN_SKIP_BUILD:-0}" != 1 ]]; then
  CCACHE_DISABLE=1 nice -n 10 cmake --build "$build" --parallel "$jobs" --target "${programs[@]}"
fi
built=$(date +%s)

reports=${MIXDESK_TSAN_REPORTS:-$build/tsan-reports}
rm -rf "$reports"
mkdir -p "$reports"
# Every process writes its own log (tsan.<pid>), the program started by the start-up tests too.
# The exit code stays the tests' own: the reports are counted from the logs.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp log_path=$reports/tsan exitcode=0 \
history_size=4 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"

failed=()
declare -A seconds
for program in "${programs[@]}"; do
  binary=$(find "$build/tests" -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  if [[ -z "$binary" ]]; then
    echo "tsan: no program $program in $build/tests" >&2
    failed+=("$program")
    continue
  fi
  echo "tsan: running $program"
  t0=$(date +%s)
  pids=()
  for ((shard = 0; shard < shards; shard++)); do
    out="$reports/$program.out"
    ((shards == 1)) || out="$reports/$program.shard$shard.out"
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard nice -n 10 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
      "$binary" ${gtest_args[@]+"${gtest_args[@]}"} >"$out" 2>&1 &
    pids+=($!)
    # xvfb-run -a picks a free display when its server starts: one start at a time.
    ((shard + 1 == shards)) || sleep 3
  done
  passed=1
  for pid in "${pids[@]}"; do
    wait "$pid" || passed=0
  done
  ((passed)) || failed+=("$program")
  seconds[$program]=$(($(date +%s) - t0))
  # Keep each program's logs apart.
  for log in "$reports"/tsan.*; do
    [[ -e "$log" ]] && mv "$log" "$reports/$program.${log##*/}"
  done
done
finished=$(date +%s)

# One line per report: its kind and the location of its summary line, under "qt" when each of
# its accesses was made by Qt or another uninstrumented library, else under "project". Also
# under "qt": a report whose later access is the C++ library freeing an exception object (or
# running its destructors) when the last reference to it goes, from an std::exception_ptr, a
# future's result or the end of a catch. The count of those references lives inside the
# uninstrumented library, so the detector cannot see that every earlier access to the
# exception, in whatever code, came before the free.
# A frame is classified by the module that holds its address, "(<module>+0x<offset>)", which
# the detector's runtime reads from the process's own map; the function and source beside it
# are the symbolizer's, which for a library without debug information may name the project's
# inlined code or nothing at all. A frame of a module built here (the programs and libraries
# in the build folder, and the test plug-ins, "*.dylib", which the tests copy under other
# names) is the project's; the detector's interceptors lie in the programs too, without a
# source, and decide nothing. Every other module is a library's. Whether a frame of
# the C++ library is one of the functions that free an exception is read from that library's
# own symbol table (the frame's offset within one of them), or from the frame's name.
summary="$reports/summary.txt"
modules="$reports/modules.txt"
find "$build" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -printf '%f\n' | sort -u >"$modules"
cxxlib=""
for program in "${programs[@]}"; do
  binary=$(find "$build/tests" -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  [[ -n "$binary" ]] && cxxlib=$(ldd "$binary" 2>/dev/null | awk '$1 ~ /^libstdc\+\+\.so/ { print $3; exit }') && break
done
# "<start> <size>" in hex for each function of the C++ library that frees an exception.
release_ranges=""
if [[ -n "$cxxlib" && -r "$cxxlib" ]]; then
  release_ranges=$(nm -D -S --defined-only "$cxxlib" 2>/dev/null | awk '
    NF == 4 && $4 ~ /^(__cxa_free_exception|__cxa_end_catch|__cxa_decrement_exception_refcount|_ZNSt15__exception_ptr13exception_ptr10_M_releaseEv|_ZNSt15__exception_ptr13exception_ptrD[12]Ev)(@.*)?$/ {
      printf "%s %s ", $1, $2
    }')
fi
# A clean run leaves no log at all.
{ cat "$reports"/*.tsan.* 2>/dev/null || true; } | awk -v root="$root/" -v ranges="$release_ranges" -v modules="$modules" '
  function hex(text,   i, n, digit) {
    n = 0
    text = tolower(text)
    sub(/^0x/, "", text)
    for (i = 1; i <= length(text); i++) {
      digit = index("0123456789abcdef", substr(text, i, 1)) - 1
      if (digit < 0) return -1
      n = n * 16 + digit
    }
    return n
  }
  # The module and offset of a frame: the last "(<module>+0x<offset>)" of the line.
  function locate(line,   rest, found, at) {
    module = ""; offset = -1; rest = line
    while (match(rest, /\([^ ()]+\+0x[0-9a-fA-F]+\)/)) {
      found = substr(rest, RSTART + 1, RLENGTH - 2)
      rest = substr(rest, RSTART + RLENGTH)
    }
    if (found == "") return
    at = index(found, "+0x")
    module = substr(found, 1, at - 1)
    offset = hex(substr(found, at + 1))
  }
  function releases(line,   i) {
    if (module !~ /^libstdc\+\+\.so/) return 0
    for (i = 1; i < nranges; i += 2)
      if (offset >= range[i] && offset < range[i] + range[i + 1]) return 1
    return line ~ / (__cxa_free_exception|__cxa_end_catch|__gxx_exception_cleanup|__cxa_decrement_exception_refcount|std::__exception_ptr::exception_ptr::_M_release\(\)|std::__exception_ptr::exception_ptr::~exception_ptr\(\))/
  }
  BEGIN {
    nranges = split(ranges, parts, " ")
    for (i = 1; i <= nranges; i++) range[i] = hex(parts[i])
    while ((getline name < modules) > 0) own[name] = 1
    close(modules)
  }
  /^WARNING: ThreadSanitizer:/ { inreport = 1; stacks = 0; outside = 0; stack = 0; released = 0 }
  inreport && /^  (Previous )?(atomic )?([Rr]ead|[Ww]rite) of size/ {
    stack = 1; decided = 0; stacks++
    # Only the later access (the first stack) can be the release.
    releasing = (stacks == 1)
    next
  }
  inreport && /^  [A-Z]/ { stack = 0; next }
  inreport && stack && / #[0-9]+ / {
    locate($0)
    project = (module in own) || module ~ /\.dylib$/
    # A source named in a module of the project; without one it is an interceptor.
    sourced = project && (index($0, " " root) || $0 ~ /[^ ]+:[0-9]+(:[0-9]+)? \(/)
    if (!decided && module != "") {
      if (!project) { decided = 1; outside++ }
      else if (sourced) { decided = 1 }
    }
    # Below the release lie only interceptors, library code (also inlined from its headers)
    # and destructors (those of the exception); any other frame of the project is code that
    # accessed the block itself.
    if (releasing) {
      if (releases($0)) {
        released = 1; releasing = 0
      } else if (project && (index($0, " " root) || $0 ~ / \.\/[^ ]+:[0-9]+/) && !index($0, "::~") && $0 !~ / #[0-9]+ ~/) {
        releasing = 0
      }
    }
  }
  /^SUMMARY: ThreadSanitizer:/ {
    line = $0
    sub(/^SUMMARY: ThreadSanitizer: /, "", line)
    gsub(root, "", line)
    gsub(/\.\/\.\.\//, "", line)
    sub(/ \(BuildId: [0-9a-f]+\)/, "", line)
    printf "%-8s %s\n", (released || (stacks > 0 && outside == stacks)) ? "qt" : "project", line
    inreport = 0
  }' | sort | uniq -c | sort -rn >"$summary.locations"
rm -f "$modules"

count() { awk -v w="$1" '$2 == w { n += $1 } END { print n + 0 }' "$summary.locations"; }
project=$(count project)
qt=$(count qt)
{
  echo "reports: $project in the project's code, $qt inside Qt or another uninstrumented library"
  echo "build: $((built - start)) s; tests: $((finished - built)) s"
  for program in "${programs[@]}"; do
    echo "  $program: ${seconds[$program]:-0} s"
  done
  ((${#failed[@]} == 0)) || echo "failed: ${failed[*]} (see $reports/<program>[.shard<n>].out)"
  echo "by location (reports, where, kind and location):"
  cat "$summary.locations"
} >"$summary"
rm "$summary.locations"
head -n 80 "$summary"
echo "full reports: $reports"

((project == 0 && ${#failed[@]} == 0))
