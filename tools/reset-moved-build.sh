#!/usr/bin/env bash
# A build folder of a clone that was moved or copied whole still holds CMake's cache of the
# folders it was set up in, and CMake refuses to configure it ("The current CMakeCache.txt
# directory ... is different than the directory ... where CMakeCache.txt was created").
#   reset-moved-build.sh SOURCE BUILD
# Does nothing to a build folder that has no cache yet, or whose cache was made for SOURCE in
# BUILD (CMake's own test: the same file by another path, through a link, is the same file).
# Otherwise BUILD is set up again, so that the next configure starts afresh (the compiler
# cache makes the rebuild short), only where all of this holds:
# - BUILD is neither SOURCE nor a folder above it, holds no CMakeLists.txt, and the cache was
#   not made in its own sources or above them (an in-source build: CMake's files lie among
#   the sources);
# - the cache is this project's: its project name is the one SOURCE's CMakeLists.txt gives,
#   and the sources it was made for, where they still exist, are of that project too;
# - CMake's own files tell what they made: the generator was Ninja, the list of the build's
#   folders (CMakeFiles/TargetDirectories.txt) names folders of the cache's build folder, and
#   Ninja reads build.ninja.
# Then only what CMake and Ninja made goes: in each build folder CMake lists, its CMakeFiles/,
# cmake_install.cmake, CTestTestfile.cmake and each target's <target>_autogen/; at the top
# the cache, build.ninja, Ninja's logs and compile_commands.json; every file build.ninja
# lists as a product inside BUILD (never one it names by an absolute path: that is the folder
# the build was made in, which may be another clone's).  A folder goes only when that leaves
# it empty.  Everything else stays: the assembled suite folder and the older editor's folders
# beside it, CTest's Testing/, a benchmark's data, any file of the user's, also inside bin/
# or a build folder of CMake's.  Where one of the conditions fails, nothing is removed: the
# script says why and what to do, and exits with status 1 (CMake would refuse that folder).
set -euo pipefail
src="$1"
build="$2"
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || exit 0
# cached KEY: the value of the cache entry KEY (NAME:TYPE), "" when it is missing.
cached() { awk -v key="$1=" 'index($0, key) == 1 { print substr($0, length(key) + 1); exit }' "$cache"; }
home="$(cached CMAKE_HOME_DIRECTORY:INTERNAL)"
made_in="$(cached CMAKE_CACHEFILE_DIR:INTERNAL)"
if [ -n "$home" ] && [ -n "$made_in" ] && [ "$home/CMakeLists.txt" -ef "$src/CMakeLists.txt" ] &&
   [ "$made_in/CMakeCache.txt" -ef "$cache" ]; then
  exit 0
fi

where="The build folder $build holds a CMake cache made in ${made_in:-a folder it does not name} for the sources in ${home:-a folder it does not name}"
elsewhere="build in a folder of its own (tools/build.sh and ./test.sh build in BUILD_DIR, by default in $src/build)"
# refuse WHY WHAT-TO-DO: says so, and removes nothing.
refuse() {
  printf '%s:\n%s.\nNothing in it is removed.  %s.\n' "$where" "$1" "$2" >&2
  exit 1
}
cannot_tell() {
  refuse "$1, so what CMake and Ninja made there cannot be told from the rest" \
    "Remove that folder by hand if nothing in it is yours, or ${elsewhere}"
}

# In the sources: BUILD is the clone or a folder above it (compared as folders, whatever
# links lie on the way), holds sources, or the cache itself was made in its sources.
in_sources() {
  refuse "$1, where CMake's files lie among the sources and your files" \
    "Set the build up in a folder of its own: ${elsewhere}; CMake's files left among the sources (CMakeCache.txt, CMakeFiles/, cmake_install.cmake, CTestTestfile.cmake, build.ninja) may be removed by hand"
}
up="$src"
while [ -d "$up" ]; do
  [ ! "$build" -ef "$up" ] || in_sources "It is the clone $src itself or a folder above it"
  [ ! "$up" -ef / ] || break
  up="$up/.."
done
[ ! -e "$build/CMakeLists.txt" ] || in_sources "It holds sources (a CMakeLists.txt)"
made_in="${made_in%/}"
if [ -n "$home" ] && [ -n "$made_in" ]; then
  case "${home%/}/" in "$made_in"/*) in_sources "It was made in its own sources or in a folder above them" ;; esac
fi

# This project's cache: the project name of its top-level CMakeLists.txt.
project_of() {
  [ -f "$1" ] || return 0
  sed -n -E 's/^[[:space:]]*[Pp][Rr][Oo][Jj][Ee][Cc][Tt][[:space:]]*\([[:space:]]*([A-Za-z0-9_.+-]+).*/\1/p' "$1" | head -1
}
ours="$(project_of "$src/CMakeLists.txt")"
name="$(cached CMAKE_PROJECT_NAME:STATIC)"
[ -n "$ours" ] || cannot_tell "$src/CMakeLists.txt names no project"
[ -n "$home" ] && [ -n "$made_in" ] && [ -n "$name" ] ||
  cannot_tell "The cache does not name its sources, its build folder and its project"
other="Keep it for that project, and $elsewhere"
[ "$name" = "$ours" ] || refuse "It is the cache of another project (\"$name\"), not of this one (\"$ours\")" "$other"
[ ! -e "$home" ] || [ "$(project_of "$home/CMakeLists.txt")" = "$ours" ] ||
  refuse "It is the cache of another project: its sources are not those of \"$ours\"" "$other"
generator="$(cached CMAKE_GENERATOR:INTERNAL)"
[ "$generator" = Ninja ] || cannot_tell "It was made for ${generator:-an unnamed generator}, not for Ninja"

# relative REL: REL is a path relative to BUILD that names no "." or "..".
relative() { case "/$1/" in //* | *//* | */./* | */../*) return 1 ;; esac; }
# inside REL: besides, REL passes through no link (a file of BUILD's own folders, not one a
# link leads to).
inside() {
  local rel="$1" path="$build"
  relative "$rel" || return 1
  while [ "${rel#*/}" != "$rel" ]; do
    path="$path/${rel%%/*}"
    rel="${rel#*/}"
    [ -d "$path" ] && [ ! -L "$path" ] || return 1
  done
}

# The build folders CMake made (relative to BUILD, "" for BUILD itself) and their targets'
# autogen folders, from its list of the targets' folders (<folder>/CMakeFiles/<target>.dir).
listed="$build/CMakeFiles/TargetDirectories.txt"
[ -f "$listed" ] || cannot_tell "CMake's list of its folders (CMakeFiles/TargetDirectories.txt) is missing"
folders=("")
autogen=()
while IFS= read -r line || [ -n "$line" ]; do
  rel="${line#"$made_in"/}"
  case "$rel" in
    "$line") cannot_tell "CMake's list of its folders names $line, outside $made_in" ;;
    CMakeFiles/*.dir) folder="" ;;
    */CMakeFiles/*.dir) folder="${rel%/CMakeFiles/*}" ;;
    *) cannot_tell "CMake's list of its folders names $line" ;;
  esac
  target="${rel##*/CMakeFiles/}"
  target="${target#CMakeFiles/}"
  target="${target%.dir}"
  case "$target" in "" | */*) cannot_tell "CMake's list of its folders names $line" ;; esac
  [ -z "$folder" ] || relative "$folder" || cannot_tell "CMake's list of its folders names $line"
  [ "${folders[${#folders[@]} - 1]}" = "$folder" ] || folders+=("$folder")
  case "$target" in *_autogen) autogen+=("${folder:+$folder/}$target") ;; esac
done < "$listed"

# The products Ninja makes: every file build.ninja lists by a path inside BUILD, less the
# names that stand for no file (phony targets, "clean", "help") and build.ninja itself.
[ -f "$build/build.ninja" ] || cannot_tell "Ninja's build.ninja is missing"
targets="$(cd -- "$build" && ninja -t targets all 2> /dev/null)" || cannot_tell "Ninja cannot read its build.ninja"
products=()
while IFS= read -r line; do
  output="${line%: *}"
  case "${line##*: }" in phony | CLEAN | HELP | RERUN_CMAKE) continue ;; esac
  case "$output" in /* | CMakeFiles/* | */CMakeFiles/*) continue ;; esac
  products+=("$output")
done <<< "$targets"

# Everything is known: remove.
removed_folders=()
# remove REL: the file or link REL (or, with --folder, the whole folder REL) of BUILD.
remove() {
  local whole=0
  [ "$1" != --folder ] || { whole=1; shift; }
  inside "$1" || return 0
  local path="$build/$1"
  if [ -L "$path" ] || [ -f "$path" ]; then
    rm -f -- "$path"
  elif [ $whole = 1 ] && [ -d "$path" ]; then
    rm -rf -- "$path"
  else
    return 0
  fi
  case "$1" in */*) removed_folders+=("${1%/*}") ;; esac
}
# prune REL: removes the folder REL of BUILD and then the folders above it, each only while
# it is empty.
prune() {
  local rel="$1"
  while [ -n "$rel" ] && inside "$rel" && [ -d "$build/$rel" ] && [ ! -L "$build/$rel" ] &&
        rmdir -- "$build/$rel" 2> /dev/null; do
    case "$rel" in */*) rel="${rel%/*}" ;; *) rel="" ;; esac
  done
}
for folder in "${folders[@]}"; do
  for file in CMakeFiles cmake_install.cmake CTestTestfile.cmake; do
    remove --folder "${folder:+$folder/}$file"
  done
done
for folder in ${autogen[@]+"${autogen[@]}"}; do remove --folder "$folder"; done
for file in CMakeCache.txt build.ninja .ninja_log .ninja_deps compile_commands.json \
            ${products[@]+"${products[@]}"}; do
  remove "$file"
done
for folder in "${folders[@]}" ${removed_folders[@]+"${removed_folders[@]}"}; do prune "$folder"; done
echo "The build folder $build was set up in $made_in for the sources in $home:"
echo "it is set up again for $src.  CMake's and Ninja's files and the products they list are removed;"
echo "everything else in it stays (the suite folders and your files)."
exit 0
