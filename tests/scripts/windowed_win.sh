#!/usr/bin/env bash
# A win in a real window under a virtual X server: the advertisement is asked for (its log line)
# and the win popup takes the next tap at once.
source "$(dirname "$0")/window_harness.sh" "$@"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1100x24" "$app" --game combtrail --data-dir "$data" \
  --script "$here/windowed_win.txt" 2>"$data/log.txt"
status=$?
check "windowed win" $status 0
[ $status -eq 0 ] || cat "$data/log.txt"
requests=$(grep -c '^advertisement requested$' "$data/log.txt")
[ "$requests" -eq 1 ] || { echo "FAIL: $requests advertisement requests logged, not 1"; fail=1; }
exit $fail
