#!/usr/bin/env bash
# Residential step benchmark: builds the suite (Release) and times Appexpos as a run
# calls it (participants x iterations x scenario files x 365 days) over the in-memory
# scenario set, once with mixed use and once with every call evaluating applications,
# beside the floor of the same draws.  About 10^8 calls in all.
#   bench/run_residential_bench.sh   (PARTICIPANTS, ITERATIONS, BUSY_PARTICIPANTS, BUSY_ITERATIONS
#                                     change the sizes)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
BUILD_TARGETS="${BUILD_TARGETS:-residential_run}" "$here/tools/build.sh" >/dev/null
echo "== mixed use"
"$build/bin/residential_run" --participants "${PARTICIPANTS:-12000}" --iterations "${ITERATIONS:-10}"
echo "== every call evaluates applications"
"$build/bin/residential_run" --participants "${BUSY_PARTICIPANTS:-5000}" --iterations "${BUSY_ITERATIONS:-2}" --busy
