#!/usr/bin/env bash
# Plays each game by keys alone (the menus by Tab and Enter where the script says so), headless.
source "$(dirname "$0")/script_harness.sh" "$@"

for game in heistgrid combtrail tileshift; do
  SDL_AUDIODRIVER=dummy "$app" --headless --game "$game" --data-dir "$data/$game-run" --script "$here/${game}_keys.txt"
  check "$game by keys" $? 0
done
[ -s "$data/heistgrid-run/heistgrid_keys_won.png" ] || { echo "FAIL: the Heistgrid win was not captured"; fail=1; }
exit $fail
