#!/usr/bin/env bash
# The assembled suite folder works where users keep their files: assembled by
# tools/assemble-suite.sh under a path that holds points and blanks ("j.smith/study v1.2"),
# every program started there comes up and stays up without a message box (it found its
# support and set-up files), also when started under another of its names from another
# folder.  The boxes a program shows are read from SUITE_MESSAGE_LOG (platform/qt/qt_ui.cpp).
# Usage: suite_smoke_test.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/suite smoke.XXXXXX")"
pids=()
names=()
logs=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

suite="$work/j.smith/study v1.2/suite"
mkdir -p "$(dirname "$suite")"
bash "$here/tools/assemble-suite.sh" "$build" "$suite" > /dev/null
export QT_QPA_PLATFORM=offscreen

# start FOLDER PROGRAM: PROGRAM (a path relative to FOLDER) started with FOLDER current.
start() {
  local log="$work/log$((${#pids[@]} + 1))"
  : > "$log"
  (cd "$1" && SUITE_MESSAGE_LOG="$log" exec "$2") > "$log.out" 2>&1 &
  pids+=($!)
  names+=("$2 (started in $1)")
  logs+=("$log")
}

for program in DrevVEZE40 Peakrun40 Longrun40 Shelver10 Skedit10 tolv10 Scriber10 Recaster10; do
  [ -x "$suite/$program" ] || { echo "$program is missing from the suite folder"; exit 1; }
  start "$suite" "./$program"
done
# The documenter as the dietary programs start it, from another folder.
start "$work" "$suite/scriber4.exe"
for db in 0 1 2; do
  start "$suite-drevveze3-db$db" ./DrevVEZE3
done

sleep 6
status=0
for i in "${!pids[@]}"; do
  if ! kill -0 "${pids[$i]}" 2>/dev/null; then
    echo "${names[$i]} ended at start:"
    cat "${logs[$i]}.out"
    status=1
  fi
  if [ -s "${logs[$i]}" ]; then
    echo "${names[$i]} showed at start:"
    cat "${logs[$i]}"
    status=1
  fi
done
exit $status
