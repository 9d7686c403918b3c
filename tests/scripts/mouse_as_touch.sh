#!/usr/bin/env bash
# The left mouse button acts as the primary touch: a real click in a real window under a virtual
# X server opens the home screen's difficulty panel.
set -u
app="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
# A real window brings the system's X11 and D-Bus clients, which keep allocations for the life of the
# process; a sanitizer build would report those as leaks. Our own code is leak-checked everywhere else.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1100x24" bash -c '
  "$0" --game heistgrid --data-dir "$1" --script "$2" &
  app=$!
  win=$(xdotool search --sync --name "^Puzzles$" | head -n 1)
  sleep 1
  # The play button sits at reference (540, 1220): in the 540 x 960 window, (270, 610).
  xdotool mousemove --window "$win" 270 610 click 1
  wait $app
' "$app" "$data" "$here/mouse_as_touch.txt"
status=$?
[ $status -eq 0 ] && echo "ok: a mouse click is a touch" || echo "FAIL: exit $status"
exit $status
