#!/usr/bin/env bash
# Installs what is missing, builds, assembles the suite folder with sample data
# under build/suite/ and starts the dietary launcher from it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
"$here/tools/build.sh"
"$here/tools/assemble-suite.sh" "$here/build" "$here/build/suite"
cd "$here/build/suite"
if [ -x ./DrevVEZE40 ]; then
  exec ./DrevVEZE40
else
  echo "Suite folder assembled in $here/build/suite (the dietary launcher is not built yet)."
fi
