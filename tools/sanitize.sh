#!/usr/bin/env bash
# Builds the tests with address and undefined-behaviour sanitizers (build-sanitize/) and
# runs them; any report fails the run.
#   tools/sanitize.sh [core|all] [gtest filter]
#     core  the Qt-free tests of every folder (<folder>_tests_core) and the fuzz corpus
#           replays: builds no window code (CI runs this after ./test.sh)
#     all   every test executable, the window tests offscreen, and the replays (default)
# BUILD_JOBS limits the build as for tools/build.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-all}"
filter="${2:-*}"
case "$mode" in core|all) ;; *) echo "usage: tools/sanitize.sh [core|all] [gtest filter]" >&2; exit 2 ;; esac
"$here/tools/install-deps.sh"
build="${SANITIZE_BUILD_DIR:-$here/build-sanitize}"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content
"$here/tools/reset-moved-build.sh" "$here" "$build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_SANITIZE=ON > /dev/null
find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true

# The targets of the mode, from the build's own list.
targets=$(cmake --build "$build" --target help | sed -nE 's/^([A-Za-z0-9_]+): phony$/\1/p' |
          grep -E "$([ "$mode" = core ] && echo '_tests_core$' || echo '_tests$')|^fuzz_" | sort)
# shellcheck disable=SC2086
cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}" --target $targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The suppressions' path in quotes: the options are split at blanks and colons, and the
# clone may stand in a folder whose name holds either.
export LSAN_OPTIONS="suppressions=\"$here/tools/sanitize.supp\":print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# Leak checking needs to stop the process under test, which some containers forbid; then
# every test would fail with the checker's own fatal error.  Probe once and say so.
probe=$(for t in $targets; do find "$build" -type f -name "$t" -perm -u+x; done | grep -v '/fuzz_' | head -1)
if [ -n "$probe" ] && "$probe" --gtest_list_tests 2>&1 >/dev/null | grep -q 'LeakSanitizer has encountered a fatal error'; then
  echo "sanitize: leak checking cannot run on this machine; address and undefined-behaviour checks only"
  export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
fi
status=0
failed=()
for t in $targets; do
  exe=$(find "$build" -type f -name "$t" -perm -u+x | head -1)
  [ -n "$exe" ] || continue
  ok=1
  case "$t" in
    fuzz_*)
      # The replay of the seed corpus and of every crasher: the build's own test (CTest
      # gives it its folders whole, whatever blanks the clone's path holds).
      log="$build/$t.log"
      if ! (cd "$build" && ctest --output-on-failure --no-tests=error -R "^fuzz_replay\.${t#fuzz_}\$") > "$log" 2>&1; then
        ok=0
      fi ;;
    *)
      log="$build/$t.log"
      if ! (cd "$build" && "$exe" --gtest_filter="$filter" --gtest_brief=1) > "$log" 2>&1; then
        ok=0
      fi ;;
  esac
  if [ $ok = 1 ]; then echo "$t: ok"; else echo "$t: FAILED, see $log"; failed+=("$t"); status=1; fi
done
[ $status -eq 0 ] && echo "No sanitizer report." || echo "Failed under the sanitizers: ${failed[*]}"
exit $status
