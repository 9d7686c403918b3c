#!/usr/bin/env bash
# Plays the scripts through the application, headless, on a fresh data directory.
set -u
app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail=0
check() { if [ "$2" != "$3" ]; then echo "FAIL: $1: exit $2, expected $3"; fail=1; else echo "ok: $1"; fi; }

SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/heistgrid_first_level.txt"
check "first level" $? 0
for f in level1_loaded.png level1_tutorial.png level1_won.png Screenshot_1.png after_win.json progress.db analytics.jsonl; do
  [ -s "$data/$f" ] || { echo "FAIL: $f was not written"; fail=1; }
done
grep -q '"level_finished":"1"' "$data/analytics.jsonl" || { echo "FAIL: no level_finished event"; fail=1; }
grep -q '"a_Game Start"' "$data/analytics.jsonl" || { echo "FAIL: no start event"; fail=1; }

SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/heistgrid_come_back.txt"
check "coming back" $? 0

out="$(SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/failing_expectation.txt" 2>&1)"
check "failing expectation" $? 1
echo "$out" | grep -q "failing_expectation.txt:2:" || { echo "FAIL: the failure names its line: $out"; fail=1; }

out="$(SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$data" --script "$here/malformed.txt" 2>&1)"
check "malformed script" $? 1
echo "$out" | grep -q "malformed.txt:2:" || { echo "FAIL: the error names its line: $out"; fail=1; }

# A store file that is not a database: a clear error, a non-zero exit, the file untouched.
bad="$(mktemp -d)"
echo "not a database" > "$bad/progress.db"
before="$(sha256sum "$bad/progress.db")"
out="$(SDL_AUDIODRIVER=dummy "$app" --headless --data-dir "$bad" --frames 5 2>&1)"
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: a bad store file exits 0"; fail=1; }
[ "$(sha256sum "$bad/progress.db")" = "$before" ] || { echo "FAIL: the bad store file was changed"; fail=1; }
echo "$out" | grep -q "progress.db" || { echo "FAIL: the error names the file: $out"; fail=1; }
rm -rf "$bad"
exit $fail
