#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game (e.g. --game heistgrid).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/puzzles "$@"
