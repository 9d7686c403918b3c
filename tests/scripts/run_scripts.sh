#!/usr/bin/env bash
# Plays the scripts through the application, headless, on a fresh data directory.
source "$(dirname "$0")/script_harness.sh" "$@"

SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$data" --script "$here/heistgrid_first_level.txt"
check "first level" $? 0
# A script's files go into the data directory; the game's own files into its folder there.
for f in level1_loaded.png level1_tutorial.png level1_won.png after_win.json heistgrid/Screenshot_1.png heistgrid/progress.db heistgrid/analytics.jsonl; do
  [ -s "$data/$f" ] || { echo "FAIL: $f was not written"; fail=1; }
done
grep -q '"level_finished":"1"' "$data/heistgrid/analytics.jsonl" || { echo "FAIL: no level_finished event"; fail=1; }
grep -q '"a_Game Start"' "$data/heistgrid/analytics.jsonl" || { echo "FAIL: no start event"; fail=1; }

# Tileshift on the same data directory: its "high_score1" is seconds, Heistgrid's is steps. Each
# game keeps its own, so neither overwrites the other.
SDL_AUDIODRIVER=dummy "$app" --headless --game tileshift --data-dir "$data" --script "$here/tileshift_first_picture.txt" >/dev/null
check "a Tileshift picture on the same data directory" $? 0
hs() { sqlite3 "$data/$1/progress.db" "SELECT value FROM entries WHERE key = 'high_score1'"; }
[ "$(hs heistgrid)" = 1 ] || { echo "FAIL: Heistgrid's best of level 1 is '$(hs heistgrid)', not 1 step"; fail=1; }
[ "$(hs tileshift)" = 13 ] || { echo "FAIL: Tileshift's best of picture 1 is '$(hs tileshift)', not 13 seconds"; fail=1; }

SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$data" --script "$here/heistgrid_come_back.txt"
check "coming back" $? 0

out="$(SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$data" --script "$here/failing_expectation.txt" 2>&1)"
check "failing expectation" $? 1
echo "$out" | grep -q "failing_expectation.txt:2:" || { echo "FAIL: the failure names its line: $out"; fail=1; }

out="$(SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$data" --script "$here/malformed.txt" 2>&1)"
check "malformed script" $? 1
echo "$out" | grep -q "malformed.txt:2:" || { echo "FAIL: the error names its line: $out"; fail=1; }

# The picker (no --game) lists the games with their progress, starts Heistgrid and comes back to it
# when Heistgrid is quit; the picker's own quit ends the run before the script's last line.
SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/picker_chain.txt"
check "picker chain" $? 0
for f in picker_with_stars.png back_in_picker.png; do
  [ -s "$data/$f" ] || { echo "FAIL: $f was not written: the chain stopped early"; fail=1; }
done

# With --game, the game's quit ends the application.
quit_script="$data/quit_game.txt"
printf 'wait 0.2\ntap-object Canvas/ExitBtn\ntap-object Canvas/QuitPopup/Panel/YesBtn\nwait 0.2\nexpect-text Canvas/Title never-reached\n' > "$quit_script"
SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$data" --script "$quit_script"
check "quit with --game" $? 0

# A progress store filled with sqlite3 (the table this build writes), for runs that start further on.
prefill() {
  local dir="$1"; shift
  mkdir -p "$dir"
  { echo "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version=1;"
    for kv in "$@"; do echo "INSERT INTO entries VALUES ('${kv%%=*}', ${kv#*=});"; done
  } | sqlite3 "$dir/progress.db"
}
# The shipped content with a level text of one-step levels (coin 33, thief 73, cops 23, 75 and 13).
content="$(mktemp -d)"
trap 'rm -rf "$data" "$content"' EXIT
for e in "$here/../../content"/*; do ln -s "$(cd "$e" && pwd)" "$content/$(basename "$e")"; done
rm "$content/heistgrid" && mkdir "$content/heistgrid"
for e in "$here/../../content/heistgrid"/*; do ln -s "$(cd "$(dirname "$e")" && pwd)/$(basename "$e")" "$content/heistgrid/"; done
rm "$content/heistgrid/levels.txt"
for i in $(seq 92); do echo "33+73+23,75,13+73,33+1"; done > "$content/heistgrid/levels.txt"

last="$(mktemp -d)"
prefill "$last/heistgrid" level_status92=1 difficulty_level=3
out="$(SDL_AUDIODRIVER=dummy PUZZLES_CONTENT_DIR="$content" "$app" --headless --game heistgrid --data-dir "$last" --script "$here/heistgrid_last_level.txt" 2>&1)"
check "after level 92" $? 0
[ "$(sqlite3 "$last/heistgrid/progress.db" "SELECT value FROM entries WHERE key = 'selected_level'")" = 92 ] || { echo "FAIL: selected_level is not 92"; fail=1; }
[ -z "$(sqlite3 "$last/heistgrid/progress.db" "SELECT key FROM entries WHERE key LIKE '%93'")" ] || { echo "FAIL: a key of level 93 was stored"; fail=1; }
[ "$(sqlite3 "$last/heistgrid/progress.db" "SELECT value FROM entries WHERE key = 'high_score92'")" = 1 ] || { echo "FAIL: the best of level 92 is not 1"; fail=1; }
echo "$out" | grep -q "error" && { echo "FAIL: errors after level 92: $out"; fail=1; }
rm -rf "$last"

next="$(mktemp -d)"
prefill "$next/heistgrid" level_status30=1 rate_us=1
SDL_AUDIODRIVER=dummy PUZZLES_CONTENT_DIR="$content" "$app" --headless --game heistgrid --data-dir "$next" --script "$here/heistgrid_next_difficulty.txt"
check "next from level 30" $? 0
rm -rf "$next"

music="$(mktemp -d)"
SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$music" --script "$here/heistgrid_music.txt"
check "music after home, play, home, play" $? 0
grep -q '"path": "Music"' "$music/music.json" || { echo "FAIL: no music object at the end"; fail=1; }
rm -rf "$music"

# A store file that is not a database: a clear error, a non-zero exit, the file untouched.
bad="$(mktemp -d)"
mkdir -p "$bad/heistgrid"
echo "not a database" > "$bad/heistgrid/progress.db"
before="$(sha256sum "$bad/heistgrid/progress.db")"
out="$(SDL_AUDIODRIVER=dummy "$app" --headless --game heistgrid --data-dir "$bad" --frames 5 2>&1)"
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: a bad store file exits 0"; fail=1; }
[ "$(sha256sum "$bad/heistgrid/progress.db")" = "$before" ] || { echo "FAIL: the bad store file was changed"; fail=1; }
echo "$out" | grep -q "progress.db" || { echo "FAIL: the error names the file: $out"; fail=1; }
rm -rf "$bad"
exit $fail
