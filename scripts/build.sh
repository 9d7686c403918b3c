#!/usr/bin/env bash
# Configures and builds into build/ (or the directory given as BUILD_DIR), warnings as errors, passing
# extra CMake options on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DPUZZLES_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
