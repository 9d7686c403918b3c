#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) straight
# from their sources and runs each for a bounded time:
#   level_reader   the level, board and tutorial-hand readers (and the solver on what they accept)
#   script         the play-script parser
#   json_readers   the settings and input-description readers and their line index
#   combtrail_reader   the Combtrail level reader (and its flights and solver on what it reads)
#   picture_loader     the picture loader's SVG and PNG decoding of one file's bytes, within its bounds
#   fuzz/run.sh [SECONDS [TARGET...]]     (SECONDS per target, default 30; all targets by default)
# Exits non-zero when a fuzzer finds a crash; the crashing input is kept in the current directory
# (or in $FUZZ_ARTIFACTS when set) as crash-<hash>.
set -euo pipefail

seconds="${1:-30}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [SECONDS [TARGET...]]" >&2; exit 2 ;;
esac
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_reader script json_readers combtrail_reader picture_loader)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
artifacts="${FUZZ_ARTIFACTS:-$PWD}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sources() {
    case "$1" in
        level_reader) echo "$repo"/heistgrid/rules/*.cpp "$repo"/platform/text/*.cpp ;;
        script) echo "$repo/platform/automation/script.cpp" "$repo"/platform/text/*.cpp "$repo/platform/core/regular_file.cpp" ;;
        json_readers) echo "$repo"/platform/input/*.cpp "$repo/platform/core/json_line_index.cpp" "$repo/platform/services/settings.cpp" "$repo/platform/core/content.cpp" "$repo/platform/core/regular_file.cpp" "$repo"/platform/text/*.cpp ;;
        combtrail_reader) echo "$repo"/combtrail/rules/*.cpp "$repo"/platform/text/*.cpp ;;
        picture_loader) echo "$repo/platform/video/sdl_picture_loader.cpp" "$repo/platform/video/sdl_png.cpp" "$repo/platform/video/raster.cpp" "$repo/platform/core/output_file.cpp" \
                             "$repo/platform/core/content.cpp" "$repo/platform/core/regular_file.cpp" ;;
        *) echo "unknown fuzz target $1 (level_reader, script, json_readers, combtrail_reader, picture_loader)" >&2; return 2 ;;
    esac
}

# What a target links beyond its sources (SDL, its SVG rasteriser and libpng are not instrumented).
libraries() {
    case "$1" in
        picture_loader) echo "$(pkg-config --cflags sdl2 libpng)" "$(pkg-config --variable=libdir SDL2_image)/libSDL2_image.a" "$(pkg-config --libs sdl2 libpng)" ;;
    esac
}

# The targets build side by side; each build's messages are shown only when it fails.
pids=()
for t in "${targets[@]}"; do
    src="$(sources "$t")"
    libs="$(libraries "$t")"
    # shellcheck disable=SC2086
    clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -I"$repo" "$here/${t}_fuzz.cpp" $src $libs -o "$work/$t" > "$work/$t.build.log" 2>&1 &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { cat "$work/${targets[$i]}.build.log"; exit 1; }
done

seed=0
add_seed() {  # add_seed TARGET BYTES
    seed=$((seed + 1))
    printf '%b' "$2" > "$work/corpus_$1/seed$seed"
}

corpus_level_reader() {
    # A few shipped level lines and some near misses. The first byte is the level number.
    if [ -f "$repo/content/heistgrid/levels.txt" ]; then
        n=0
        while IFS= read -r line && [ "$n" -lt 6 ]; do
            n=$((n + 1))
            printf '\001%s\n' "$line" > "$work/corpus_level_reader/level$n"
        done < "$repo/content/heistgrid/levels.txt"
        head -n 3 "$repo/content/heistgrid/levels.txt" | { printf '\003'; cat; } > "$work/corpus_level_reader/three_lines"
    fi
    add_seed level_reader '\x0135+11+33,41,36+11,31,35+3\r\n'
    add_seed level_reader '\x0233+73+23+73,33+1\n63+36+32,73+36,33,63+ 2 \n'
    add_seed level_reader '\x019+11++1,+x'
    add_seed level_reader '\x01+++++'
    add_seed level_reader '\x0135+11+33,41,36+11,31,35+99999999999'
    add_seed level_reader '\x05#####.\n######\n; board\n'
    add_seed level_reader '\x04# hand\n1 7 3 up\n2 6 3 up\n3 3 3 right\n4 3 3 left\n5 1 1 down\n'
}

corpus_script() {
    for f in "$repo"/tests/scripts/*.txt; do cp "$f" "$work/corpus_script/"; done
    add_seed script 'wait 1e999\nswipe 1 2 3 4 nan\n'
    add_seed script '\xef\xbb\xbfexpect-text Canvas/A a \\#b\\n\\\\\n# comment\ntap-object a//b\n'
    add_seed script 'key-down LeftControl\nkey S\nswipe-object Thief sideways\n\x01\n'
}

corpus_json_readers() {
    [ -f "$repo/content/config/settings.json" ] && { printf '\000'; cat "$repo/content/config/settings.json"; } > "$work/corpus_json_readers/settings"
    [ -f "$repo/content/input/InputMaster.inputactions" ] &&
        { printf '\001'; cat "$repo/content/input/InputMaster.inputactions"; } > "$work/corpus_json_readers/input"
    add_seed json_readers '\x00{"a":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[['
    add_seed json_readers '\x01{"name":"T","maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Pointer>/press","action":"A"}]}]}'
    add_seed json_readers '\x01\xef\xbb\xbf{"name":"T","maps":[],"controlSchemes":[{"name":"S","devices":[{"devicePath":"<Touchscreen>"}]}]}'
    add_seed json_readers '\x00{"analyticsKey":"K7QW2M9XP4RT8VZ3LB6N","storeHost":"https://x.example","developerId":"d","packageIdentifier":"a.b"}'
}

corpus_combtrail_reader() {
    # The shipped lines on the game's 5 x 8 grid (second byte 0x3c; the first is the level number) and near misses.
    if [ -f "$repo/content/combtrail/levels.txt" ]; then
        n=0
        while IFS= read -r line && [ "$n" -lt 6 ]; do
            n=$((n + 1))
            printf '\001\074%s\n' "$line" > "$work/corpus_combtrail_reader/level$n"
        done < "$repo/content/combtrail/levels.txt"
        { printf '\017\074'; cat "$repo/content/combtrail/levels.txt"; } > "$work/corpus_combtrail_reader/all"
    fi
    add_seed combtrail_reader '\x01\x3cL#::#x#::#0,0,0#::#Start#:#1#::#Solution#:#Right\r\n'
    add_seed combtrail_reader '\x01\x3cL?x?0,0?S#:#2?Solution%Left%'
    add_seed combtrail_reader '\x01\x3cL#::#x#::#0,1,-,?#:#0,0#::#S#:# 99 #::#S#:#Up'
    add_seed combtrail_reader '\x02\x09\n#::##::##:##::##:##::#'
}

corpus_picture_loader() {
    # Small shipped sprites as SVGs at a small size (first byte 0x05: SVG, side 2), one in strips (0x03),
    # a 2 x 2 PNG (0x00) and near misses.
    n=0
    for f in "$repo"/content/sprites/ui/*.svg; do
        [ "$(wc -c < "$f")" -lt 4096 ] || continue
        n=$((n + 1))
        { printf '\005'; cat "$f"; } > "$work/corpus_picture_loader/sprite$n"
        [ "$n" -lt 6 ] || break
    done
    add_seed picture_loader '\x03<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 -5 10 20"><rect width="10" height="10" fill="#f00"/></svg>'
    add_seed picture_loader '\x05<svg viewBox="0,0,1e9,-1" height="0"><path d="M0 0C1e30 1e30 -1e30 9 5 5z" stroke-width="1e9" opacity=".5"/></svg>'
    add_seed picture_loader '\x09<svg width="4" height="4"><linearGradient id="g"><stop offset="50%"/></linearGradient><circle r="9" fill="url(#g)"/><!-- <g> --></svg>'
    add_seed picture_loader '\x09<svg width="4" height="4"><radialGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-opacity=".5"/></radialGradient><rect width="4" height="4" fill="url(#g)"/></svg>'
    local png='\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82'
    add_seed picture_loader "\\x00$png"
    add_seed picture_loader '\x00\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x7f\xff\xff\xff\x00\x00\x00\x01\x08\x06\x00\x00\x00'
}

# libFuzzer's progress goes to a log; its end (and the whole of it on a crash) is shown.
for t in "${targets[@]}"; do
    mkdir "$work/corpus_$t"
    "corpus_$t"
    echo "== fuzzing $t for $seconds s"
    status=0
    # SDL's per-thread error buffer is never freed, as in the sanitizer build's tests.
    LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp" "$work/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work/corpus_$t" > "$work/$t.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/$t.log"
        exit "$status"
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$t.log" || tail -n 5 "$work/$t.log"
done
