#!/usr/bin/env bash
# Set up, build and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
# Offscreen drawing needs no display; sound is off without a device.
SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)"
