#!/usr/bin/env bash
# The suite folder that tools/assemble-suite.sh assembles holds the programs and none of
# the benchmarks that bench/CMakeLists.txt builds.  Usage: left_out_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin"
benches="$(grep -o '^suite_program([A-Za-z0-9_]*' "$src/bench/CMakeLists.txt" | cut -d'(' -f2)"
[ -n "$benches" ] || { echo "no benchmark found in bench/CMakeLists.txt"; exit 1; }
for name in $benches Tolv10; do
  printf '#!/bin/sh\n' > "$work/build/bin/$name"
  chmod +x "$work/build/bin/$name"
done
bash "$src/tools/assemble-suite.sh" "$work/build" "$work/suite" > /dev/null
status=0
for name in $benches; do
  if [ -e "$work/suite/$name" ]; then echo "benchmark $name copied into the suite folder"; status=1; fi
done
[ -x "$work/suite/Tolv10" ] || { echo "the program Tolv10 was not copied"; status=1; }
exit $status
