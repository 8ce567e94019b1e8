#!/usr/bin/env bash
# Start-up budget: the real program against a bare Qt window, both built to
# quit once their first frame is painted, run alternately as whole processes
# in one X server with a session bus, as on a desktop. Prints the medians and
# their ratios.
# Usage: startup-bench.sh BENCH_DIR [RUNS]
set -euo pipefail
# A path that leaves the folder would be looked for outside the checkout too.
# shellcheck source=SCRIPTDIR/../tests/x11-session.sh
source "$(dirname "$0")/../tests/x11-session.sh"

bench=$1
runs=${2:-41}
start_session
start_session_bus
results=$session_dir/results

measure() { "$bench/process-meter" "$bench/startup-$1-window" 2>/dev/null | sed "s/^/$1 /"; }

measure real >/dev/null # warm the caches
measure bare >/dev/null
for _ in $(seq 1 "$runs"); do
    measure real
    measure bare
done >"$results"

# The median of one column (2 wall µs, 3 cpu µs, 4 peak KiB) for one program.
median() {
    awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "medians of $runs alternate runs each, to the first painted frame:"
printf '%-6s %10s %10s %12s\n' "" wall cpu "peak memory"
for name in real bare; do
    awk -v name="$name" -v wall="$(median "$name" 2)" -v cpu="$(median "$name" 3)" \
        -v peak="$(median "$name" 4)" \
        'BEGIN { printf "%-6s %7.1f ms %7.1f ms %8.1f MiB\n", name, wall / 1000, cpu / 1000, peak / 1024 }'
done
awk -v wall="$(median real 2) $(median bare 2)" -v cpu="$(median real 3) $(median bare 3)" \
    -v peak="$(median real 4) $(median bare 4)" 'BEGIN {
        split(wall, w, " "); split(cpu, c, " "); split(peak, p, " ")
        printf "%-6s %9.2fx %9.2fx %11.2fx\n", "ratio",
               w[1] / w[2], c[1] / c[2], p[1] / p[2]
    }'
