#!/usr/bin/env bash
# The start-up benchmark on a virtual X server: the game's first painted frame, its peak memory and its
# idle CPU next to a bare SDL window's (medians of 10 runs). Extra arguments go to the benchmark, e.g.
# --benchmark_repetitions=3 or --benchmark_filter=home.
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${BUILD_DIR:-build}/bench/startup_bench"
if [ ! -x "$bench" ]; then
  echo "build first: bash scripts/build.sh" >&2
  exit 1
fi
# No sound card here: SDL's silent driver, so the sound device opens as it would on a desktop.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "$@"
