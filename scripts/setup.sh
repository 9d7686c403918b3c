#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, and nothing when it is all there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool
  sqlite3
  # the web build and its browser tests
  emscripten binaryen chromium fonttools python3-brotli opus-tools brotli gzip
)

# node may come from elsewhere with its own npm; Debian's are the fallback.
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
bash "$(dirname "$0")/install_packages.sh" "for the build" "${packages[@]}"

# The browser tests' driver and the accessibility audit (scripts/lighthouse.sh), pinned by the lock
# file (both drive Debian's chromium; neither downloads a browser).
cd "$(dirname "$0")/.."
if [ ! -f node_modules/playwright-core/package.json ] || [ ! -f node_modules/lighthouse/package.json ] ||
   [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --ignore-scripts
fi
