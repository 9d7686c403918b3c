#!/usr/bin/env bash
# The left mouse button acts as the primary touch: a real click in a real window under a virtual
# X server opens the home screen's difficulty panel.
source "$(dirname "$0")/window_harness.sh" "$@"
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
