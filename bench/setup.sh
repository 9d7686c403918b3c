#!/usr/bin/env bash
# What the benchmarks need beyond the game's own set-up: the peer program the start-up benchmark
# measures beside ours (sgt-fifteen, from Debian's sgt-puzzles). Nothing when it is all there.
set -euo pipefail
bash "$(dirname "$0")/../scripts/install_packages.sh" "for the benchmarks" sgt-puzzles xvfb xauth
