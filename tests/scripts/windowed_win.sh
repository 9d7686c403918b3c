#!/usr/bin/env bash
# A win in a real window under a virtual X server: the advertisement is asked for (its log line)
# and the win popup takes the next tap at once.
set -u
app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
# A real window brings the system's X11 and D-Bus clients, which keep allocations for the life of the
# process; a sanitizer build would report those as leaks. Our own code is leak-checked everywhere else.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1100x24" "$app" --game combtrail --data-dir "$data" \
  --script "$here/windowed_win.txt" 2>"$data/log.txt"
status=$?
fail=0
[ $status -eq 0 ] || { echo "FAIL: exit $status"; cat "$data/log.txt"; fail=1; }
requests=$(grep -c '^advertisement requested$' "$data/log.txt")
[ "$requests" -eq 1 ] || { echo "FAIL: $requests advertisement requests logged, not 1"; fail=1; }
[ $fail -eq 0 ] && echo "ok: the win asks for an advertisement and nothing covers its popup"
exit $fail
