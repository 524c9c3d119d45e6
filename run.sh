#!/usr/bin/env bash
# Installs what is missing, builds, assembles the suite folder with sample data
# under build/suite/ and starts the dietary launcher from it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# A folder the suite cannot work in is refused before anything is installed or built.
if ! "$here/tools/assemble-suite.sh" --check "$here/build/suite"; then
  echo "./run.sh assembles the suite in build/suite of this clone: clone or move it into such a folder." >&2
  exit 1
fi
"$here/tools/install-deps.sh"
"$here/tools/build.sh"
"$here/tools/assemble-suite.sh" "$here/build" "$here/build/suite"
cd "$here/build/suite"
if [ -x ./DrevVEZE40 ]; then
  exec ./DrevVEZE40
else
  echo "Suite folder assembled in $here/build/suite (the dietary launcher is not built yet)."
fi
