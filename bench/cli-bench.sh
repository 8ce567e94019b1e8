#!/usr/bin/env bash
# The companion's speed: one string of 8 lowercase letters and digits against
# the same from pwgen and from KeePassXC's companion, run alternately as
# whole processes, medians and ratios; then 100,000 strings in one run.
# An anchor that is not installed is skipped, saying so.
# Usage: cli-bench.sh COMPANION PROCESS-METER [RUNS]
set -euo pipefail
export LC_ALL=C.UTF-8

companion=$1 meter=$2 runs=${3:-21}
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# measure NAME PROGRAM ARGUMENT...: one run as "NAME wall-µs cpu-µs peak-KiB".
measure() {
    local name=$1
    shift
    "$meter" "$@" 2>/dev/null | tail -n 1 | sed "s/^/$name /"
}

# command_for NAME: the command line of a contender, into the array cmd.
command_for() {
    case $1 in
    ours) cmd=("$companion" -L 8) ;;
    pwgen) cmd=("$(command -v pwgen)" -s 8 1) ;;
    keepassxc) cmd=("$(command -v keepassxc-cli)" generate -L 8 -l -n) ;;
    esac
}
contenders=(ours)
for anchor in pwgen:pwgen keepassxc:keepassxc-cli; do
    if command -v "${anchor#*:}" >/dev/null; then
        contenders+=("${anchor%%:*}")
    else
        echo "cli-bench: ${anchor#*:} is not installed (Debian package ${anchor%%:*}): its ratio is left out"
    fi
done

run_once() { # NAME
    local cmd
    command_for "$1"
    measure "$1" "${cmd[@]}"
}
for name in "${contenders[@]}"; do run_once "$name" >/dev/null; done # warm the caches
for _ in $(seq 1 "$runs"); do
    for name in "${contenders[@]}"; do run_once "$name"; done
done >"$results"

# The median of one column (2 wall µs, 4 peak KiB) for one contender.
median() {
    awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "one string of 8 lowercase letters and digits, medians of $runs alternate runs:"
for name in "${contenders[@]}"; do
    command_for "$name"
    awk -v name="$name" -v wall="$(median "$name" 2)" -v peak="$(median "$name" 4)" \
        -v command="${cmd[*]}" \
        'BEGIN { printf "  %-10s %7.2f ms %7.1f MiB   %s\n", name, wall / 1000, peak / 1024, command }'
done
ratio() { # ANCHOR TARGET
    awk -v ours="$(median ours 2)" -v anchor="$(median "$1" 2)" -v target="$2" -v name="$1" \
        'BEGIN { printf "  wall ours / %-9s %5.2fx   (target: at most %s)\n", name, ours / anchor, target }'
}
for name in "${contenders[@]}"; do
    case $name in
    pwgen) ratio pwgen 3x ;;
    keepassxc) ratio keepassxc 0.25x ;;
    esac
done

# 100,000 strings, the median of five runs.
bulk=$(mktemp)
for _ in 1 2 3 4 5; do
    "$meter" "$companion" -n 100000 2>/dev/null >"$bulk.out"
    tail -n 1 "$bulk.out"
done | sort -n | sed -n 3p | awk '{ printf "100,000 strings in one run: %.3f s wall, %.1f MiB   (target: at most 0.5 s)\n", $1 / 1e6, $3 / 1024 }'
rm -f "$bulk" "$bulk.out"
