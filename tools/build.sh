#!/usr/bin/env bash
# Configures (Ninja, Release) and builds the whole suite into build/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content
# A build folder set up for another folder (the clone was moved or copied whole) is set up
# again; configure every time: folders of the suite add themselves when they appear.
"$here/tools/reset-moved-build.sh" "$here" "$build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
# Moc output of files added since the last build is only looked for when the automoc
# step runs again: let it rescan (it regenerates only what changed).
find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
