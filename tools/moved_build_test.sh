#!/usr/bin/env bash
# A clone built and then copied whole (cp -a) or moved to another folder: ./run.sh and
# ./test.sh work there.  tools/build.sh sets the build folder up again for the clone's new
# folder (CMake refuses the cache of another folder): only what CMake and Ninja made goes,
# and the assembled suite folder with its set-up files and the user's files, the older
# editor's folders and every other file of the user's in build/ stay, also inside the
# folders CMake made (and in one whose name is such a folder's with a newline after it), in
# bin/, and in the suite folders where the sources hold folders of those names.  A build
# folder made in its own folder is left as it is, also when it is reached through a link.
# A build folder it cannot tell apart from the rest is refused, with nothing removed and
# CMake's own refusal in force: an in-source build that was moved (every source file kept,
# and a change not yet committed), one above the clone, another project's, and one whose
# CMake files do not list the folders they made.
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

# stand_in CLONE [PROJECT]: a small clone in CLONE.  Its build makes, in bin/, the launcher,
# which notes the folder it starts in, and the data generator, which writes only the support
# file that marks a suite folder; one test, which passes where its build folder is its own.
# tools/sampledata is built in a folder of a folder that CMake does not build (tools/);
# bench/ and the folders named like the suite folders hold a CMakeLists.txt but are not built.
stand_in() {
  local clone="$1" folder
  mkdir -p "$clone/tools/sampledata" "$clone/shelver10/help" "$clone/platform"
  cp "$src/run.sh" "$src/test.sh" "$clone/"
  cp "$src/tools/build.sh" "$src/tools/reset-moved-build.sh" "$src/tools/assemble-suite.sh" "$clone/tools/"
  printf '#!/bin/sh\nexit 0\n' > "$clone/tools/install-deps.sh"
  chmod +x "$clone/tools/install-deps.sh"
  for folder in bench suite suite-drevveze3-db0; do
    mkdir -p "$clone/$folder"
    : > "$clone/$folder/CMakeLists.txt"
  done
  : > "$clone/shelver10/help/units.rtf"
  cat > "$clone/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(${2:-MovedBuild} NONE)
enable_testing()
add_subdirectory(platform)
add_subdirectory(tools/sampledata)
EOF
  cat > "$clone/platform/CMakeLists.txt" <<'EOF'
set(bin "${PROJECT_BINARY_DIR}/bin")
add_custom_command(OUTPUT "${bin}/DrevVEZE40" "${bin}/sampledata"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${bin}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/launcher.sh" "${bin}/DrevVEZE40"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/sampledata.sh" "${bin}/sampledata"
  DEPENDS launcher.sh sampledata.sh VERBATIM)
add_custom_target(products ALL DEPENDS "${bin}/DrevVEZE40" "${bin}/sampledata")
add_test(NAME built_here COMMAND ${CMAKE_COMMAND} -E cat "${bin}/DrevVEZE40")
EOF
  echo 'add_custom_target(tables ALL COMMAND ${CMAKE_COMMAND} -E touch tables.txt BYPRODUCTS tables.txt)' \
    > "$clone/tools/sampledata/CMakeLists.txt"
  printf '#!/bin/sh\npwd > started-in\n' > "$clone/platform/launcher.sh"
  printf '#!/bin/sh\n[ "$1" = --out ] && touch "$2/DrevSupport.txt"\nexit 0\n' > "$clone/platform/sampledata.sh"
  chmod +x "$clone/platform/launcher.sh" "$clone/platform/sampledata.sh"
}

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

first="$work/Études d’exposition — l'été 2026 (v3.1)/suite clone"
stand_in "$first"
runs "./run.sh in the first clone" bash "$first/run.sh" || exit 1
[ "$(cat "$first/build/suite/started-in")" = "$first/build/suite" ] || fail "the launcher did not start in the first clone"
# The user's files in build/, each holding its own name: where a delete by the sources'
# folder names or by the names of the build's folders would reach them (the suite folders,
# whose names the sources hold too; folders CMake made, and one above them that it made on
# the way; bin/; folders named like the source folders that are not built or like the
# build's folders; CTest's; a name that is a build folder's with a newline), a scenario
# beside the suite folder's set-up files, the older editor's set-up, a benchmark's data, a
# note.  Besides, set-up files changed in the suite folder (the company name).
user_files=(suite/work/mine.agx suite-drevveze3-db0/setup98.fil bench-acute/data notes.txt
            platform/mine.txt tools/mine.txt bin/mine.txt bench/mine.txt fuzz/mine.txt
            Testing/mine.txt $'platform\n/mine.txt')
for file in "${user_files[@]}"; do
  case "$file" in */*) mkdir -p "$first/build/${file%/*}" ;; esac
  printf '%s' "$file" > "$first/build/$file"
done
printf '%s/residues/\r\nx\r\nx\r\nMy Company\r\n%s/consumption/\r\n' "$first/build/suite" "$first/build/suite" \
  > "$first/build/suite/SetupDREVNH.txt"
# user_files_kept CLONE: each of the user's files is still in CLONE's build folder.
user_files_kept() {
  local file
  for file in "${user_files[@]}"; do
    [ "$(cat "$1/build/$file" 2>/dev/null)" = "$file" ] || fail "$1: the user's file $file is gone"
  done
}

# A build folder made where it stands is not set up again, also where it is reached through
# a link: CMake's own files stay.
touch "$first/build/CMakeFiles/kept" "$first/build/platform/CMakeFiles/kept"
ln -s "$(dirname "$first")" "$work/link"
runs "tools/build.sh through a link" bash "$work/link/suite clone/tools/build.sh" || true
[ -e "$first/build/CMakeFiles/kept" ] || fail "a build folder reached through a link was set up again"
runs "tools/build.sh again in place" bash "$first/tools/build.sh" || true
[ -e "$first/build/CMakeFiles/kept" ] || fail "a build folder made in its own folder was set up again"

# expect_moved CLONE: the build folder is set up for CLONE, the user's files are kept, the
# launcher started in CLONE's suite folder, whose set-up file names it.
expect_moved() {
  local clone="$1" suite="$1/build/suite" line
  [ "$(cached "$clone" CMAKE_HOME_DIRECTORY)" = "$clone" ] || fail "$clone: sources $(cached "$clone" CMAKE_HOME_DIRECTORY)"
  [ "$(cached "$clone" CMAKE_CACHEFILE_DIR)" = "$clone/build" ] || fail "$clone: cache made in $(cached "$clone" CMAKE_CACHEFILE_DIR)"
  [ "$(cat "$suite/started-in" 2>/dev/null)" = "$suite" ] || fail "$clone: the launcher did not start in its suite folder"
  line="$(sed -n 1p "$suite/SetupDREVNH.txt" 2>&1 | tr -d '\r')" || true
  [ "$line" = "$suite/residues/" ] || fail "$clone: the set-up file names $line"
  line="$(sed -n 4p "$suite/SetupDREVNH.txt" 2>&1 | tr -d '\r')" || true
  [ "$line" = "My Company" ] || fail "$clone: the set-up file's company name is $line"
  user_files_kept "$clone"
  [ ! -e "$clone/build/CMakeFiles/kept" ] || fail "$clone: CMake's files of the other folder were kept"
}

# Copied whole: setting the copy's build folder up again removes what CMake and Ninja made
# there (and a folder of CMake's that held nothing else), and nothing in the first clone,
# whose folders the copy's build.ninja names; then the copy works.
copy="$work/déplacé/suite clone"
mkdir -p "$(dirname "$copy")"
cp -a "$first" "$copy"
rm -f "$copy/build/suite/started-in"
runs "setting the copied clone's build folder up again" bash "$copy/tools/reset-moved-build.sh" "$copy" "$copy/build" || true
grep -qF "set up again for $copy" "$work/out" || fail "setting the copy up again did not say so: $(cat "$work/out")"
for file in CMakeCache.txt CMakeFiles build.ninja .ninja_log cmake_install.cmake CTestTestfile.cmake \
            platform/CMakeFiles platform/cmake_install.cmake platform/CTestTestfile.cmake \
            bin/DrevVEZE40 bin/sampledata tools/sampledata; do
  [ ! -e "$copy/build/$file" ] || fail "the copied clone's build folder still holds $file"
done
user_files_kept "$copy"
[ -x "$first/build/bin/DrevVEZE40" ] && [ -f "$first/build/tools/sampledata/tables.txt" ] ||
  fail "setting the copy up again removed the first clone's products"
runs "./run.sh in the copied clone" bash "$copy/run.sh" && expect_moved "$copy"
runs "./test.sh in the copied clone" bash "$copy/test.sh" || true
[ "$(cached "$first" CMAKE_CACHEFILE_DIR)" = "$first/build" ] || fail "the copy changed the first clone's build folder"
[ -e "$first/build/CMakeFiles/kept" ] || fail "the copy changed the first clone's build folder"
[ "$(sed -n 1p "$first/build/suite/SetupDREVNH.txt" | tr -d '\r')" = "$first/build/suite/residues/" ] ||
  fail "the copy changed the first clone's set-up file"

# Moved: the first clone, to another folder (its old folder is gone).
moved="$work/moved (again)/suite clone"
mkdir -p "$(dirname "$moved")"
mv "$first" "$moved"
rm -f "$moved/build/suite/started-in"
runs "./test.sh in the moved clone" bash "$moved/test.sh" || true
runs "./run.sh in the moved clone" bash "$moved/run.sh" && expect_moved "$moved"
[ ! -e "$moved/build/platform/CMakeFiles/kept" ] || fail "$moved: CMake's files of the other folder were kept"

# ---- build folders that are not set up again
# snapshot FOLDER: every file, folder and link under FOLDER, with what each file holds.
snapshot() {
  (cd "$1" && find . -printf '%y %p -> %l\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha1sum)
}
# refused CASE CLONE FOLDER: tools/build.sh of CLONE with FOLDER as its build folder stops
# and says why and what to do, with no word of having set anything up; nothing under FOLDER
# has changed, and CMake still refuses the folder.
refused() {
  local case="$1" clone="$2" folder="$3" before out="$work/out" rc=0
  before="$(snapshot "$folder")"
  BUILD_DIR="$folder" bash "$clone/tools/build.sh" > "$out" 2>&1 || rc=$?
  [ "$rc" -ne 0 ] || fail "$case: tools/build.sh went on: $(cat "$out")"
  grep -q "Nothing in it is removed" "$out" || fail "$case: no word of why and what to do: $(cat "$out")"
  ! grep -q -e "set up again for" -e kept "$out" || fail "$case: tells of setting it up again: $(cat "$out")"
  [ "$(snapshot "$folder")" = "$before" ] || fail "$case: files under $folder were removed or changed"
  ! cmake -S "$clone" -B "$folder" -G Ninja > "$out" 2>&1 || fail "$case: CMake no longer refuses $folder"
}

# An in-source build (the clone is its build folder), then moved with a change not yet
# committed; after the refusal the clone builds in a build folder of its own, as the message
# says.
in_source="$work/in source/suite clone"
stand_in "$in_source"
runs "an in-source build" env BUILD_DIR="$in_source" bash "$in_source/tools/build.sh" || true
echo "# a change not yet committed" >> "$in_source/platform/launcher.sh"
mv "$work/in source" "$work/in source, moved"
in_source="$work/in source, moved/suite clone"
refused "an in-source build, moved" "$in_source" "$in_source"
runs "tools/build.sh of the moved in-source clone in its own build folder" bash "$in_source/tools/build.sh" || true

# A build folder above the clone, moved with it.
above="$work/above/suite clone"
stand_in "$above"
runs "a build in the folder above the clone" env BUILD_DIR="$work/above" bash "$above/tools/build.sh" || true
mv "$work/above" "$work/above, moved"
refused "a build folder above the clone, moved" "$work/above, moved/suite clone" "$work/above, moved"

# Another project's build folder (its folders named as this one's), with the user's files in it.
other="$work/another project"
stand_in "$other/sources" Another
cmake -S "$other/sources" -B "$other/build" -G Ninja > /dev/null && cmake --build "$other/build" > /dev/null
for file in bin/mine.txt platform/mine.txt tools/mine.txt fuzz/mine.txt Testing/mine.txt suite/mine.txt; do
  mkdir -p "$other/build/${file%/*}"
  echo mine > "$other/build/$file"
done
refused "another project's build folder" "$moved" "$other/build"

# A moved build folder whose CMake files do not list the folders CMake made.
unlisted="$work/unlisted/suite clone"
mkdir -p "$(dirname "$unlisted")"
cp -a "$moved" "$unlisted"
rm -f "$unlisted/build/CMakeFiles/TargetDirectories.txt"
refused "a moved build folder without CMake's list of its folders" "$unlisted" "$unlisted/build"
exit $status
