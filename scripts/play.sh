#!/usr/bin/env bash
# Set up, build and open the game picker. Extra arguments go to the program (e.g. --game heistgrid).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/puzzles "$@"
