#!/usr/bin/env bash
# Plays the Combtrail scripts through the application, headless, on a fresh data directory.
source "$(dirname "$0")/script_harness.sh" "$@"

SDL_AUDIODRIVER=dummy "$app" --headless --game combtrail --data-dir "$data" --script "$here/combtrail_first_game.txt"
check "first game" $? 0
# A script's files go into the data directory; the game's own files into its folder there.
for f in combtrail_instructions.png combtrail_won.png combtrail_level2_refused.png combtrail_stuck.png combtrail/progress.db combtrail/analytics.jsonl; do
  [ -s "$data/$f" ] || { echo "FAIL: $f was not written"; fail=1; }
done
grep -q '"level_finished":"1"' "$data/combtrail/analytics.jsonl" || { echo "FAIL: no level_finished event"; fail=1; }
grep -q '"a_Game Start"' "$data/combtrail/analytics.jsonl" && { echo "FAIL: the menu's start-up sends no start event"; fail=1; }

SDL_AUDIODRIVER=dummy "$app" --headless --game combtrail --data-dir "$data" --script "$here/combtrail_hint.txt"
check "hint" $? 0
grep -q '"Hint_Taken":"2"' "$data/combtrail/analytics.jsonl" || { echo "FAIL: no Hint_Taken event"; fail=1; }

SDL_AUDIODRIVER=dummy "$app" --headless --game combtrail --data-dir "$data" --script "$here/combtrail_level2_tutorial.txt"
check "level 2 tutorial" $? 0
exit $fail
