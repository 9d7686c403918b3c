#!/usr/bin/env bash
# Plays the Tileshift scripts through the application, headless, on a fresh data directory.
source "$(dirname "$0")/script_harness.sh" "$@"

SDL_AUDIODRIVER=dummy "$app" --headless --game tileshift --data-dir "$data" --script "$here/tileshift_first_picture.txt"
check "first picture" $? 0
# A script's files go into the data directory; the game's own files into its folder there.
for f in tileshift_menu.png tileshift_levels_first.png tileshift_play_3x3.png tileshift_complete.png tileshift_congrats.png \
         tileshift_levels_after.png tileshift_congrats.json tileshift/progress.db tileshift/analytics.jsonl; do
  [ -s "$data/$f" ] || { echo "FAIL: $f was not written"; fail=1; }
done
[ "$(grep -c '"level_finished":"1"' "$data/tileshift/analytics.jsonl")" = 1 ] || { echo "FAIL: level_finished is not sent exactly once"; fail=1; }
grep -q '"a_Game Start"' "$data/tileshift/analytics.jsonl" && { echo "FAIL: the menu sends no start event"; fail=1; }

SDL_AUDIODRIVER=dummy "$app" --headless --game tileshift --data-dir "$data" --script "$here/tileshift_come_back.txt"
check "coming back" $? 0
SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/tileshift_picker.txt"
check "from the picker and back" $? 0
exit $fail
