#!/usr/bin/env bash
# Acute engine benchmark: generates the large synthetic survey (about 28,000
# participants), prepares a Monte Carlo run (1,000 iterations; lognormal, normal, uniform
# and RDF distributions on the most eaten commodities; all standard populations), runs
# the engine headless as the acute program does (one thread on one core, then every
# core), and the floor beside it (one core).  CORE=n picks the core of the one-core runs.
#   bench/run_acute_bench.sh [WORK_FOLDER]     (ITERATIONS=n to change the iterations)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
BUILD_TARGETS="acute_run sampledata acute_floor_bench" "$here/tools/build.sh" >/dev/null
work="${1:-$build/bench-acute}"
# The pass file names the residue file by the work folder: make it absolute.
case "$work" in /*) ;; *) work="$PWD/$work" ;; esac
rm -rf "$work"
"$build/bin/sampledata" --out "$work" --large
"$build/bin/acute_run" --prepare "$work" --iterations "${ITERATIONS:-1000}"
# One thread pinned to one core, then every core; the reports must not differ.
echo "== engine, one thread (one core)"
taskset -c "${CORE:-0}" "$build/bin/acute_run" "$work" --threads 1
cp "$work/acute.tmp" "$work/acute-1.tmp"
cp "$work/plot.tmp" "$work/plot-1.tmp"
echo "== engine, all threads"
"$build/bin/acute_run" "$work"
# The reports carry the time of the run: everything else must be the same.
same() { cmp <(grep -v '^Analysis Date' "$1") <(grep -v '^Analysis Date' "$2"); }
same "$work/acute-1.tmp" "$work/acute.tmp" && same "$work/plot-1.tmp" "$work/plot.tmp" &&
  echo "reports and plot files of 1 thread and all threads: identical but for the time of the run"
echo "== floor (its own process, one core)"
taskset -c "${CORE:-0}" "$build/bin/acute_run" --floor "$work"
if [ -x "$build/bin/acute_floor_bench" ]; then
  echo "== floor per draw and distribution type"
  "$build/bin/acute_floor_bench" --benchmark_min_time=0.2
fi
