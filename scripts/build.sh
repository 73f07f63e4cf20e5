#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $GALDRUN_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${GALDRUN_BUILD_DIR:-$here/build}
"$here/scripts/deps.sh"
jobs=${GALDRUN_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}"
cmake --build "$build" -j "$jobs"
