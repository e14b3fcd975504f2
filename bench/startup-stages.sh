#!/usr/bin/env bash
# Times the program's start-up by stage: runs it several times, each in a new home (a new
# working session), with the start-up trace on, until the working session is shown, then
# stops it with SIGTERM and times that too; resident memory is noted by stage and at the end. Prints min and median of every stage. The QML
# disk cache of each program is kept across its runs, after one run that is not counted.
# Usage: bench/startup-stages.sh [program] [runs] [session]   (default build-release/app/mixdesk,
# 5 runs, a new working session; a session file given is copied in as each run's working file;
# several programs may be given as "a:b" to run them in turns, in the same conditions.)
# A program given as "program@backend" runs with that Qt Quick scene graph backend
# (QT_QUICK_BACKEND, e.g. "a@software:a" runs one program on the software scene graph and on the
# default one in turns); without "@" the environment's own choice holds.
# Runs under xvfb-run when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs=${1:-$root/build-release/app/mixdesk}
runs=${2:-5}
session=${3:-}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 3840x1080x24 -noreset" "$0" "$programs" "$runs" "$session"
fi

ready="Session has number of snapshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { date +%s%3N; }

# One run: the trace's stages, the session load's own log lines, the time from the launch to
# the shown session as seen from outside, and the time from SIGTERM to the program's exit.
run_once() {
  local program=${1%@*} out=$2 cache=$3
  local backend=()
  [[ "$1" == *@* ]] && backend=(env "QT_QUICK_BACKEND=${1##*@}")
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  local log="$home/log"
  [[ -n "$session" ]] && cp "$session" "$home/.autosave.session"
  local start
  start=$(now_ms)
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$cache QT_LOGGING_RULES="mixdesk.startup.info=true" \
    QML2_IMPORT_PATH="$(dirname "$program")/../qml" "${backend[@]}" "$program" 2>"$log" &
  local pid=$!
  local shown=""
  for _ in $(seq 1 6000); do
    if grep -q "$ready" "$log"; then shown=$(now_ms); break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.02
  done
  # Let the first frame and anything queued land before the stop.
  sleep 1
  local resident
  resident=$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$pid/status" 2>/dev/null || true)
  local stop
  stop=$(now_ms)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  local stopped
  stopped=$(now_ms)
  {
    sed -n 's/.*Start-up: \(.*\) after \([0-9-]*\) ms.*/\1\t\2/p' "$log"
    sed -n 's/.*Start-up: \(.*\) after .* ms, \([0-9-]*\) MiB resident$/\1 (MiB resident)\t\2/p' "$log"
    sed -n 's/.*Loading console data took \([0-9]*\) milliseconds$/console data load (own)\t\1/p' "$log"
    sed -n 's/.*Channel assignment took \([0-9]*\) milliseconds$/channel assignment (own)\t\1/p' "$log"
    sed -n 's/.*Loaded new\/unsaved session in \([0-9]*\) milliseconds$/session load (own)\t\1/p' "$log"
    [[ -n "$shown" ]] && printf 'session shown (outside)\t%d\n' $((shown - start))
    printf 'exit after SIGTERM (outside)\t%d\n' $((stopped - stop))
    [[ -n "$resident" ]] && printf 'MiB resident 1 s after (outside)\t%d\n' "$resident"
  } >>"$out"
  rm -rf "$home"
}

IFS=: read -r -a list <<<"$programs"
for p in "${!list[@]}"; do
  run_once "${list[$p]}" /dev/null "$work/cache.$p"
done
for ((i = 0; i < runs; i++)); do
  for p in "${!list[@]}"; do
    run_once "${list[$p]}" "$work/stages.$p" "$work/cache.$p"
  done
done

for p in "${!list[@]}"; do
  echo "== ${list[$p]} ($runs runs; ms: min / median)"
  awk -F'\t' '{ values[$1] = values[$1] " " $2; if (!($1 in order)) { order[$1] = n++; names[n - 1] = $1 } }
    END {
      for (i = 0; i < n; i++) {
        k = split(substr(values[names[i]], 2), v, " ")
        for (a = 1; a <= k; a++) for (b = a + 1; b <= k; b++) if (v[b] + 0 < v[a] + 0) { t = v[a]; v[a] = v[b]; v[b] = t }
        median = (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
        printf "  %-32s %8d / %8d\n", names[i], v[1], median
      }
    }' "$work/stages.$p"
done
