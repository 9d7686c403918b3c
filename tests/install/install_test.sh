#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a distribution's package would, and runs the installed
# program from somewhere else: it must find its content from its own location.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/puzzles share/applications/puzzles.desktop share/icons/hicolor/scalable/apps/puzzles.svg \
         share/puzzles/content/heistgrid/levels.txt share/puzzles/content/config/settings.json; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop="$prefix/share/applications/puzzles.desktop"
for line in "Type=Application" "Exec=puzzles" "Icon=puzzles"; do
  grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line"; exit 1; }
done

printf 'wait 0.2\nexpect-shown Canvas/PlayBtn\nscreenshot home.png\n' > "$work/home.txt"
run() { (cd "$work" && env -u PUZZLES_CONTENT_DIR SDL_AUDIODRIVER=dummy "$prefix/bin/puzzles" --game heistgrid --headless \
           --data-dir "$work/data" --script "$work/home.txt"); }
run || { echo "the installed program did not run"; exit 1; }
[ -s "$work/data/home.png" ] || { echo "no screenshot from the installed program"; exit 1; }

# It reads the installed copy, not the source tree: a fault put into that copy stops it.
echo "not json" > "$prefix/share/puzzles/content/config/settings.json"
if run >/dev/null 2>&1; then
  echo "the installed program did not read its installed content"
  exit 1
fi
echo "installed and ran from $prefix"
