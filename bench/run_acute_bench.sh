#!/usr/bin/env bash
# Acute engine benchmark: generates the large synthetic survey (about 28,000
# participants), prepares a Monte Carlo run (1,000 iterations; lognormal, normal, uniform
# and RDF distributions on the most eaten commodities; all standard populations), runs
# the engine headless as the acute program does, and the floor beside it.
#   bench/run_acute_bench.sh [WORK_FOLDER]     (ITERATIONS=n to change the iterations)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
"$here/tools/build.sh" >/dev/null
work="${1:-$build/bench-acute}"
# The pass file names the residue file by the work folder: make it absolute.
case "$work" in /*) ;; *) work="$PWD/$work" ;; esac
rm -rf "$work"
"$build/bin/sampledata" --out "$work" --large
"$build/bin/acute_run" --prepare "$work" --iterations "${ITERATIONS:-1000}"
echo "== engine"
"$build/bin/acute_run" "$work"
echo "== floor (its own process)"
"$build/bin/acute_run" --floor "$work"
if [ -x "$build/bin/acute_floor_bench" ]; then
  echo "== floor per draw and distribution type"
  "$build/bin/acute_floor_bench" --benchmark_min_time=0.2
fi
