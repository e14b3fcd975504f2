#!/usr/bin/env bash
# Compares one benchmark program of two builds in the same run: the two take turns for a number
# of rounds (which one starts alternates), so that whatever else loads the machine weighs on both
# alike. Prints, per benchmark, the min and median of every repetition of every round, each
# build's and the difference in percent (negative: the second build is faster). The time is the
# benchmark's own (its manual time where it sets one).
# Usage: scripts/bench-compare.sh [-r rounds] [-n repetitions] [-f filter] [-o folder] \
#          BUILD_A BUILD_B bench_name
#   BUILD_A, BUILD_B: build folders (or any folders holding bench/<bench_name>); defaults:
#   3 rounds of 5 repetitions, every benchmark of the program; -o keeps the JSON files there.
# Runs under xvfb-run when there is no display.
set -euo pipefail

rounds=3 repetitions=5 filter=. keep=""
while getopts "r:n:f:o:" option; do
  case $option in
    r) rounds=$OPTARG ;;
    n) repetitions=$OPTARG ;;
    f) filter=$OPTARG ;;
    o) keep=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if (($# != 3)); then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
builds=("$1" "$2")
name=$3
for build in "${builds[@]}"; do
  [[ -x "$build/bench/$name" ]] || { echo "bench-compare: no $build/bench/$name" >&2; exit 1; }
done

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" -r "$rounds" -n "$repetitions" -f "$filter" \
    ${keep:+-o "$keep"} "$@"
fi

work=${keep:-$(mktemp -d)}
mkdir -p "$work"
[[ -n "$keep" ]] || trap 'rm -rf "$work"' EXIT

echo "bench-compare: $name, $rounds rounds of $repetitions repetitions, filter '$filter'"
echo "  A: ${builds[0]}"
echo "  B: ${builds[1]}"
echo "  load before: $(uptime)"
for ((round = 1; round <= rounds; ++round)); do
  order=(0 1)
  ((round % 2 == 0)) && order=(1 0)
  for which in "${order[@]}"; do
    label=$([[ $which == 0 ]] && echo A || echo B)
    echo "  round $round: $label ($(cut -d' ' -f1-3 /proc/loadavg))"
    "${builds[$which]}/bench/$name" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
      --benchmark_report_aggregates_only=false --benchmark_out="$work/$label-$round.json" \
      --benchmark_out_format=json >"$work/$label-$round.log" 2>&1 \
      || { echo "bench-compare: $label failed in round $round, see $work/$label-$round.log" >&2; exit 1; }
  done
done
echo "  load after: $(uptime)"

# One line per repetition that ran to its end: build, benchmark, time unit, time.
for file in "$work"/[AB]-*.json; do
  jq -r --arg build "$(basename "$file" | cut -c1)" '.benchmarks[]
    | select(.run_type == "iteration" and (.error_occurred | not))
    | [$build, .name, .time_unit, .real_time] | @tsv' "$file"
done | awk -F'\t' '
  function median(list, count,    sorted, i, j, t) {
    for (i = 1; i <= count; ++i) sorted[i] = list[i]
    for (i = 2; i <= count; ++i)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
    return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
  }
  {
    build = $1; bench = $2
    if (!(bench in seen)) { seen[bench] = 1; order[++benches] = bench; unit[bench] = $3 }
    key = bench SUBSEP build
    times[key, ++count[key]] = $4 + 0
  }
  END {
    printf "\n%-72s %5s %11s %11s %11s %11s %8s %8s\n", "benchmark (time unit)", "n", "A min", "A median", "B min", "B median", "min %", "median %"
    for (b = 1; b <= benches; ++b) {
      bench = order[b]
      for (side = 0; side < 2; ++side) {
        key = bench SUBSEP (side ? "B" : "A"); n[side] = count[key]
        delete list; lowest[side] = ""
        for (i = 1; i <= count[key]; ++i) {
          list[i] = times[key, i]
          if (lowest[side] == "" || list[i] < lowest[side]) lowest[side] = list[i]
        }
        middle[side] = n[side] ? median(list, n[side]) : ""
      }
      if (!n[0] || !n[1]) { printf "%-72s (missing in %s)\n", bench, n[0] ? "B" : "A"; continue }
      printf "%-72s %5d %11.3f %11.3f %11.3f %11.3f %+8.1f %+8.1f\n", bench " (" unit[bench] ")", n[0], lowest[0], middle[0],
        lowest[1], middle[1], 100 * (lowest[1] - lowest[0]) / lowest[0], 100 * (middle[1] - middle[0]) / middle[0]
    }
  }'
