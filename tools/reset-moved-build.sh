#!/usr/bin/env bash
# A build folder of a clone that was moved or copied whole still holds CMake's cache of the
# folders it was set up in, and CMake refuses to configure it ("The current CMakeCache.txt
# directory ... is different than the directory ... where CMakeCache.txt was created").
#   reset-moved-build.sh SOURCE BUILD
# When BUILD's cache was made for another source folder or in another build folder (the
# test is CMake's own: the same file by another path, through a link, is the same folder),
# removes what CMake and Ninja made in BUILD (their files, the build products and the
# build folders of the source folders), so that the next configure sets it up afresh; the
# compiler cache makes the rebuild short.  Everything else in BUILD stays: the assembled
# suite folder build/suite/ and the older editor's folders beside it (with the set-up files
# and the user's files there), a benchmark's data, any file of the user's.  Does nothing to
# a build folder made for SOURCE in BUILD, or to one that has no cache yet.
set -euo pipefail
src="$1"
build="$2"
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || exit 0
# cached NAME: the value of the cache entry NAME ("" when it is missing).
cached() { sed -n "s/^$1:INTERNAL=//p" "$cache" | head -1; }
home="$(cached CMAKE_HOME_DIRECTORY)"
made_in="$(cached CMAKE_CACHEFILE_DIR)"
if [ -n "$home" ] && [ -n "$made_in" ] && [ "$home/CMakeLists.txt" -ef "$src/CMakeLists.txt" ] &&
   [ "$made_in/CMakeCache.txt" -ef "$cache" ]; then
  exit 0
fi
echo "The build folder $build was set up in ${made_in:-another folder} for the sources in ${home:-another folder}:"
echo "it is set up again for $src (its suite folders and your files in it are kept)."
# CMake's and CTest's files, the test kit's folders (made again when it is configured),
# Ninja's files and the build products.
for name in CMakeCache.txt CMakeFiles .cmake cmake_install.cmake CTestTestfile.cmake DartConfiguration.tcl \
            compile_commands.json Testing test_environment.cmake test-runtime test-tmp \
            build.ninja .ninja_deps .ninja_log .ninja_lock bin fuzz; do
  rm -rf "${build:?}/$name"
done
# CMake builds each folder of the sources in a folder of the same name (and path) in BUILD.
for entry in "$build"/*; do
  name="$(basename "$entry")"
  case "$name" in suite | suite-*) continue ;; esac
  [ -d "$entry" ] && [ ! -L "$entry" ] && [ -d "$src/$name" ] || continue
  if [ -n "$(find "$src/$name" -name CMakeLists.txt -print -quit)" ]; then rm -rf "${entry:?}"; fi
done
exit 0
