#!/usr/bin/env bash
# Installs what is missing, builds, assembles the suite folder with sample data
# under build/suite/ (BUILD_DIR/suite/ where BUILD_DIR names the build folder, as for
# tools/build.sh) and starts the dietary launcher from it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_DIR:-$here/build}"
# A folder the suite cannot work in is refused before anything is installed or built.
if ! "$here/tools/assemble-suite.sh" --check "$build/suite"; then
  echo "./run.sh assembles the suite in $build/suite: clone or move it into a folder that can hold it (or set BUILD_DIR to a build folder in one)." >&2
  exit 1
fi
"$here/tools/install-deps.sh"
"$here/tools/build.sh"
"$here/tools/assemble-suite.sh" "$build" "$build/suite"
cd "$build/suite"
if [ -x ./DrevVEZE40 ]; then
  exec ./DrevVEZE40
else
  echo "Suite folder assembled in $build/suite (the dietary launcher is not built yet)."
fi
