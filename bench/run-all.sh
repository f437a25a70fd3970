#!/bin/sh
# Runs every benchmark on the generated year and prints their ratio lines
# (`<name> ratio <r> goal <g> ...`), then how many are within their goal.
#
#   bench/run-all.sh [year-1m [year-100k]]
#
# year-1m and year-100k are data folders made by tools/datagen at 1,000,000 and 100,000 lines
# (default /tmp/ckgl_bench_1m and /tmp/ckgl_bench_100k); a missing one is generated first. The
# benchmarks read copies: the folders are never changed. The year close and the document save
# also run at 100,000 lines and on their own small files. BUILD names the build folder (default
# build), LOGS where each run's whole output goes (default $BUILD/bench-logs).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
year1m=${1:-/tmp/ckgl_bench_1m}
year100k=${2:-/tmp/ckgl_bench_100k}
logs=${LOGS:-$build/bench-logs}
mkdir -p "$logs"

for pair in "$year1m 1000000" "$year100k 100000"; do
    set -- $pair
    if [ ! -f "$1/qh_ckgl.mdb" ]; then
        echo "generating $2 lines in $1 ..."
        "$build/tools/ckgl_datagen" "$1" --lines "$2" >"$logs/datagen-$2.log"
    fi
done

# run <log name> <data folder or empty> <bench>
run() {
    echo "running $3 ${2:+on $2}" >&2
    if [ -n "$2" ]; then
        CKGL_BENCH_DATA=$2 "$build/bench/$3" >"$logs/$1.log" 2>&1 || echo "$3 failed (see $logs/$1.log)" >&2
    else
        env -u CKGL_BENCH_DATA "$build/bench/$3" >"$logs/$1.log" 2>&1 || echo "$3 failed (see $logs/$1.log)" >&2
    fi
}

names=""
for exe in "$build"/bench/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    b=$(basename "$exe")
    case $b in
    bench_docsave | bench_yearclose)
        run "$b-own" "" "$b"
        run "$b-100k" "$year100k" "$b"
        run "$b-1m" "$year1m" "$b"
        names="$names $b-own $b-100k $b-1m"
        ;;
    *)
        run "$b" "$year1m" "$b"
        names="$names $b"
        ;;
    esac
done

echo
for n in $names; do
    grep -E '^[^ ]+ ratio [0-9.]+ goal [0-9.]+' "$logs/$n.log" || true
done | tee "$logs/ratios.txt"
awk '/no goal/ { free++; next } { n++; if ($3 + 0 <= $5 + 0) ok++ }
     END { printf "%d of %d ratios within their goal (%d more without a goal)\n", ok, n, free }' "$logs/ratios.txt"
