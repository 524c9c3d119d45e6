#!/usr/bin/env bash
# A clone built and then copied whole (cp -a) or moved to another folder: ./run.sh and
# ./test.sh work there.  tools/build.sh sets the build folder up again for the clone's new
# folder (CMake refuses the cache of another folder), keeping the assembled suite folder with
# its set-up files and the user's files, the older editor's folders and every other file of
# the user's in build/; ./run.sh points the suite's set-up files at the new folder and starts
# the launcher there; ./test.sh runs the tests.  A build folder made in its own folder is
# left as it is.
# The clone here is a small one: the real run.sh, test.sh and tools/ with a small project whose
# build makes stand-ins for the launcher and the data generator (the checks are of the
# scripts, not of the suite's build), under folders with letters beyond ASCII, blanks,
# points, apostrophes, a dash and parentheses.
# Usage: moved_build_test.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/moved build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset BUILD_DIR BUILD_TARGETS
status=0
fail() {
  echo "$*"
  status=1
}

first="$work/Études d’exposition — l'été 2026 (v3.1)/suite clone"
mkdir -p "$first/tools" "$first/bench" "$first/shelver10/help" "$first/platform"
cp "$src/run.sh" "$src/test.sh" "$first/"
cp "$src/tools/build.sh" "$src/tools/reset-moved-build.sh" "$src/tools/assemble-suite.sh" "$first/tools/"
printf '#!/bin/sh\nexit 0\n' > "$first/tools/install-deps.sh"
chmod +x "$first/tools/install-deps.sh"
: > "$first/bench/CMakeLists.txt"
: > "$first/shelver10/help/units.rtf"
cat > "$first/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(MovedBuild NONE)
enable_testing()
add_subdirectory(platform)
EOF
# The build's products: the launcher, which notes the folder it starts in, and the data
# generator, which writes only the support file that marks a suite folder; one test, which passes where its build folder is its
# own.
cat > "$first/platform/CMakeLists.txt" <<'EOF'
set(bin "${PROJECT_BINARY_DIR}/bin")
add_custom_command(OUTPUT "${bin}/DrevVEZE40" "${bin}/sampledata"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${bin}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/launcher.sh" "${bin}/DrevVEZE40"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/sampledata.sh" "${bin}/sampledata"
  DEPENDS launcher.sh sampledata.sh VERBATIM)
add_custom_target(products ALL DEPENDS "${bin}/DrevVEZE40" "${bin}/sampledata")
add_test(NAME built_here COMMAND ${CMAKE_COMMAND} -E cat "${bin}/DrevVEZE40")
EOF
printf '#!/bin/sh\npwd > started-in\n' > "$first/platform/launcher.sh"
printf '#!/bin/sh\n[ "$1" = --out ] && touch "$2/DrevSupport.txt"\nexit 0\n' > "$first/platform/sampledata.sh"
chmod +x "$first/platform/launcher.sh" "$first/platform/sampledata.sh"

# cached FOLDER NAME: the cache entry NAME of FOLDER's build folder.
cached() { sed -n "s/^$2:INTERNAL=//p" "$1/build/CMakeCache.txt"; }
# runs NAME COMMAND...: COMMAND succeeds, else the test fails with its output.
runs() {
  local name="$1" out="$work/out" rc=0
  shift
  "$@" > "$out" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit $rc: $(cat "$out")"
  return "$rc"
}

runs "./run.sh in the first clone" bash "$first/run.sh" || exit 1
[ "$(cat "$first/build/suite/started-in")" = "$first/build/suite" ] || fail "the launcher did not start in the first clone"
# The user's files: set-up files changed in the suite folder (the company name), a scenario,
# the older editor's set-up, a benchmark's data, a note of the user's.
printf '%s/residues/\r\nx\r\nx\r\nMy Company\r\n%s/consumption/\r\n' "$first/build/suite" "$first/build/suite" \
  > "$first/build/suite/SetupDREVNH.txt"
mkdir -p "$first/build/suite/work" "$first/build/suite-drevveze3-db0" "$first/build/bench-acute"
echo mine > "$first/build/suite/work/mine.agx"
echo older > "$first/build/suite-drevveze3-db0/setup98.fil"
echo data > "$first/build/bench-acute/data"
echo notes > "$first/build/notes.txt"
# A build folder made where it stands is not set up again: CMake's own files stay.
touch "$first/build/CMakeFiles/kept"
runs "tools/build.sh again in place" bash "$first/tools/build.sh" || true
[ -e "$first/build/CMakeFiles/kept" ] || fail "a build folder made in its own folder was set up again"

# expect_moved CLONE: the build folder is set up for CLONE, the user's files are kept, the
# launcher started in CLONE's suite folder, whose set-up file names it.
expect_moved() {
  local clone="$1" suite="$1/build/suite" line
  [ "$(cached "$clone" CMAKE_HOME_DIRECTORY)" = "$clone" ] || fail "$clone: sources $(cached "$clone" CMAKE_HOME_DIRECTORY)"
  [ "$(cached "$clone" CMAKE_CACHEFILE_DIR)" = "$clone/build" ] || fail "$clone: cache made in $(cached "$clone" CMAKE_CACHEFILE_DIR)"
  [ "$(cat "$suite/started-in" 2>/dev/null)" = "$suite" ] || fail "$clone: the launcher did not start in its suite folder"
  line="$(sed -n 1p "$suite/SetupDREVNH.txt" | tr -d '\r')"
  [ "$line" = "$suite/residues/" ] || fail "$clone: the set-up file names $line"
  line="$(sed -n 4p "$suite/SetupDREVNH.txt" | tr -d '\r')"
  [ "$line" = "My Company" ] || fail "$clone: the set-up file's company name is $line"
  [ "$(cat "$suite/work/mine.agx" 2>/dev/null)" = mine ] || fail "$clone: the user's scenario is gone"
  [ "$(cat "$clone/build/suite-drevveze3-db0/setup98.fil" 2>/dev/null)" = older ] || fail "$clone: the older editor's folder is gone"
  [ "$(cat "$clone/build/bench-acute/data" 2>/dev/null)" = data ] || fail "$clone: the benchmark's data are gone"
  [ "$(cat "$clone/build/notes.txt" 2>/dev/null)" = notes ] || fail "$clone: the user's note is gone"
  [ ! -e "$clone/build/CMakeFiles/kept" ] || fail "$clone: CMake's files of the other folder were kept"
}

# Copied whole: the copy works, and the first clone is left as it was.
copy="$work/déplacé/suite clone"
mkdir -p "$(dirname "$copy")"
cp -a "$first" "$copy"
rm -f "$copy/build/suite/started-in"
runs "./run.sh in the copied clone" bash "$copy/run.sh" && expect_moved "$copy"
runs "./test.sh in the copied clone" bash "$copy/test.sh"
[ "$(cached "$first" CMAKE_CACHEFILE_DIR)" = "$first/build" ] || fail "the copy changed the first clone's build folder"
[ -e "$first/build/CMakeFiles/kept" ] || fail "the copy changed the first clone's build folder"
[ "$(sed -n 1p "$first/build/suite/SetupDREVNH.txt" | tr -d '\r')" = "$first/build/suite/residues/" ] ||
  fail "the copy changed the first clone's set-up file"

# Moved: the first clone, to another folder (its old folder is gone).
moved="$work/moved (again)/suite clone"
mkdir -p "$(dirname "$moved")"
mv "$first" "$moved"
rm -f "$moved/build/suite/started-in"
runs "./test.sh in the moved clone" bash "$moved/test.sh"
runs "./run.sh in the moved clone" bash "$moved/run.sh" && expect_moved "$moved"
exit $status
