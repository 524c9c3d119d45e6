#!/usr/bin/env bash
# Builds the readers' fuzz entry points with clang under address and undefined-behaviour
# sanitizers (build-fuzz/) and runs each for a while from its seed corpus.
#   tools/fuzz.sh [seconds per target] [name ...]     (default: 60 seconds, every target)
#   FUZZ_RUNS=1000000 tools/fuzz.sh 3600 name         (stops each at that many inputs too)
# New inputs go to build-fuzz/corpus/<name>/; an input that crashes is written to
# build-fuzz/crashers/<name>/: copy it into the reader's fuzz/crashers/<name>/ folder with
# the fix, so that the replay test of ./test.sh keeps it fixed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$here/tools/install-deps.sh" --fuzz
build="$here/build-fuzz"
export CCACHE_BASEDIR="$here"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$here" && find . -path ./build -prune -o -path ./build-fuzz -prune -o \
    -path '*/fuzz/*.cpp' -print | sed -E 's#.*/fuzz/([^/]+)\.cpp#\1#' | sort)
fi
# Two runs may share build-fuzz/ (each with its own list of targets): one builds at a time.
mkdir -p "$build"
(
  flock 9
  "$here/tools/reset-moved-build.sh" "$here" "$build"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON > /dev/null
  cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
) 9>"$build/.build.lock"
# Entry points whose reader takes a path write each input to a file in the temporary
# folder: keep that in memory when the machine has /dev/shm (on disk it slows a run a
# hundredfold), in a folder of this run's own, removed at the end.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
TMPDIR="$(mktemp -d "$shm/suite_fuzz.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  seeds=$(cd "$here" && find . -path ./build -prune -o -path ./build-fuzz -prune -o \
    -type d -path "*/fuzz/corpus/$t" -print | head -1)
  mkdir -p "$build/corpus/$t" "$build/crashers/$t"
  echo "== $t ($seconds s)"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix="$build/crashers/$t/" -print_final_stats=1 ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} \
       "$build/corpus/$t" ${seeds:+"$here/$seeds"} 2>"$build/$t.log"; then
    echo "   crashed: see $build/$t.log and $build/crashers/$t/"
    status=1
  fi
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$build/$t.log" | tail -2 || true
done
exit $status
