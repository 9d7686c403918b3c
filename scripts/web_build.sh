#!/usr/bin/env bash
# Builds the web version into build-web/site/ (or $WEB_BUILD_DIR/site), a folder that any static
# server can serve: the start page, one page per game, the module, each game's packed content, the
# music, the service worker, the manifest and its icons, with a brotli and a gzip copy beside every
# file worth compressing. Also builds the engine's unit tests as wasm (ctest in the build folder
# runs them under node). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/setup.sh
dir="${WEB_BUILD_DIR:-build-web}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
jobs="${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"
# The toolchain's optimiser finds its JavaScript modules in Debian's node folder.
export NODE_PATH=/usr/share/nodejs

# 1. Content as the page gets it: sounds as Ogg Opus, fonts cut to the glyphs the games use, the
#    music apart (fetched after the first frame). Staged in a fresh folder and swapped in only when
#    it differs, so an unchanged tree does not relink the module.
stage="$dir/content.new"
rm -rf "$stage"
mkdir -p "$stage"
tar -C content --exclude=./audio --exclude=./fonts -cf - . | tar -C "$stage" -xf -
mkdir -p "$stage/audio" "$stage/fonts" "$dir/music" "$dir/ogg" "$dir/fonts"
# Sounds are encoded once and kept between runs (a fixed stream serial keeps the bytes the same);
# constrained VBR holds the music to its nominal rate (free VBR made 74 kbit/s of the 48 asked).
opus=(--quiet --serial 1 --bitrate 48 --cvbr)
if [ "$(cat "$dir/ogg/options" 2>/dev/null)" != "${opus[*]}" ]; then
  rm -f "$dir"/ogg/*.ogg
  echo "${opus[*]}" > "$dir/ogg/options"
fi
for wav in content/audio/*.wav; do
  name="$(basename "$wav" .wav)"
  target="$dir/ogg/$name.ogg"
  if [ ! -f "$target" ] || [ "$wav" -nt "$target" ]; then
    opusenc "${opus[@]}" "$wav" "$target.tmp"
    mv "$target.tmp" "$target"
  fi
  case "$name" in
    music_*) cp -p "$target" "$dir/music/" ;;
    *) cp -p "$target" "$stage/audio/" ;;
  esac
done
# Every character the games' sources and texts hold, plus printable ASCII.
python3 - "$dir/glyphs.txt" <<'EOF'
import pathlib, re, sys
chars = {chr(c) for c in range(0x20, 0x7f)}
for folder in ["common", "platform", "content", "app"] + [p.name for p in pathlib.Path(".").iterdir() if (p / "screens").is_dir()]:
    for f in pathlib.Path(folder).rglob("*"):
        if f.suffix in {".cpp", ".h", ".txt", ".json", ".inactions", ".inputactions"} and f.is_file():
            source = f.read_text(encoding="utf-8", errors="ignore")
            chars |= set(source)
            # Characters the sources write as escapes ("\u00b7") are drawn too.
            for short, long in re.findall(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", source):
                chars.add(chr(int(short or long, 16)))
text = "".join(sorted(c for c in chars if c.isprintable() and c != "\ufffd"))
out = pathlib.Path(sys.argv[1])
if not out.exists() or out.read_text(encoding="utf-8") != text:
    out.write_text(text, encoding="utf-8")
EOF
for ttf in content/fonts/*.ttf; do
  name="$(basename "$ttf" .ttf)"
  target="$dir/fonts/$name.woff2"
  if [ ! -f "$target" ] || [ "$ttf" -nt "$target" ] || [ "$dir/glyphs.txt" -nt "$target" ]; then
    pyftsubset "$ttf" --text-file="$dir/glyphs.txt" --flavor=woff2 --layout-features='kern,liga' \
      --no-hinting --desubroutinize --output-file="$target.tmp"
    mv "$target.tmp" "$target"
  fi
  cp -p "$target" "$stage/fonts/"
done
cp -p content/fonts/LICENSE-DejaVu.txt "$stage/fonts/"
if [ -d "$dir/content" ] && diff -rq "$dir/content" "$stage" >/dev/null; then
  rm -rf "$stage"
else
  rm -rf "$dir/content"
  mv "$stage" "$dir/content"
fi

# 2. The module and the wasm unit tests.
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DPUZZLES_WEB_CONTENT="$dir/content" "$@" >/dev/null
cmake --build "$dir" -j"$jobs"

# 3. The site.
site="$dir/site"
rm -rf "$site"
mkdir -p "$site/audio" "$site/icons"
cp web/play.html web/play.js web/start.js web/style.css web/manifest.webmanifest "$site/"
# The start page: a link for each game of this build.
links=""
for game in $(cat "$dir/games.txt"); do
  links+="<a href=\"play.html?game=$game\">${game^}</a>"
done
python3 -c 'import sys; s = open(sys.argv[1]).read(); open(sys.argv[2], "w").write(s.replace("<!-- GAMES -->", sys.argv[3]))' \
  web/index.html "$site/index.html" "$links"
cp "$dir/puzzles.js" "$dir/puzzles.wasm" "$site/"
# Each game's content in packs of its own: what its first frame needs, and its sound clips.
python3 web/pack_content.py "$dir/content" "$site/content" "$root" $(cat "$dir/games.txt")
cp "$dir"/music/*.ogg "$site/audio/"
cp content/fonts/LICENSE-DejaVu.txt "$site/"
# Icons from the game's emblem, on a full square (a maskable icon's safe zone holds the emblem).
python3 - content/sprites/heistgrid/emblem.svg "$dir/icon.svg" <<'EOF'
import re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
inner = re.sub(r"^.*?<svg[^>]*>", "", svg, count=1, flags=re.S)
inner = re.sub(r"</svg>\s*$", "", inner, flags=re.S)
open(sys.argv[2], "w", encoding="utf-8").write(
    '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 100 100">'
    '<rect width="100" height="100" fill="#221a52"/><g transform="translate(20 20) scale(0.6)">'
    + inner + "</g></svg>\n")
EOF
preview="$root/build/tools/svg_preview/svg_preview"
if [ ! -x "$preview" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target svg_preview -j"$jobs" >/dev/null
fi
for size in 192 512; do
  "$preview" --size "$size" --out "$dir" "$dir/icon.svg" >/dev/null
  mv "$dir/icon.png" "$site/icons/icon-$size.png"
done
# The pages' own icon: the vector one, a fraction of the bytes.
cp "$dir/icon.svg" "$site/icons/icon.svg"
# 4. The compressed copies, and the service worker stamped with a hash of every file of the site.
python3 web/finish_site.py "$site" web/sw.js "$dir/compressed"
echo "web build: $site"
