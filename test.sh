#!/usr/bin/env bash
# Installs what is missing, builds (Release) and runs every test of the suite.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
"$here/tools/build.sh"
cd "${BUILD_DIR:-$here/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${BUILD_JOBS:-$(nproc)}" "$@"
