#!/usr/bin/env bash
# The start-up benchmark on a virtual X server: the game's first painted frame, its peak memory and its
# idle CPU next to a bare SDL window's and sgt-fifteen's, the memory after a round of the picker, and a
# table of the medians (10 runs; PUZZLES_STARTUP_RUNS=N for fewer). Extra arguments go to the
# benchmark, e.g. --benchmark_filter=home. The X server takes a free display number, or
# PUZZLES_BENCH_DISPLAY's. The peer is installed by bench/setup.sh (not by the game's set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${BUILD_DIR:-build}/bench/startup_bench"
if [ ! -x "$bench" ]; then
  echo "build first: bash scripts/build.sh" >&2
  exit 1
fi
# No sound card here: SDL's silent driver, so the sound device opens as it would on a desktop.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bash bench/setup.sh
if [ -n "${PUZZLES_BENCH_DISPLAY:-}" ]; then
  display=(-n "$PUZZLES_BENCH_DISPLAY")
else
  display=(-a)
fi
# A server without GL, as a small desktop with no GL driver: none of the programs measured draws
# with GL, but GTK (the peer's toolkit) probes it and, where the server offers it, maps Mesa's
# software renderer and its compiler (about 50 MB) into the peer, which the peer would never use.
exec xvfb-run "${display[@]}" -s "-screen 0 1280x1024x24 -extension GLX" "$bench" "$@"
