#!/usr/bin/env bash
# Builds a level reader fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# straight from the rules sources and runs it for a bounded time.
#   fuzz/run.sh [SECONDS] [TARGET]     (default 30 s; TARGET level_reader (Heistgrid, the default)
#                                       or combtrail_reader)
# Exits non-zero when the fuzzer finds a crash; the crashing input is kept in the current directory
# (or in $FUZZ_ARTIFACTS when set) as crash-<hash>.
set -euo pipefail

seconds="${1:-30}"
target="${2:-level_reader}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [SECONDS] [level_reader|combtrail_reader]" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
artifacts="${FUZZ_ARTIFACTS:-$PWD}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

case "$target" in
    level_reader) rules="$repo/heistgrid/rules" ;;
    combtrail_reader) rules="$repo/combtrail/rules" ;;
    *) echo "usage: $0 [SECONDS] [level_reader|combtrail_reader]" >&2; exit 2 ;;
esac
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$repo" "$here/${target}_fuzz.cpp" "$rules"/*.cpp \
    -o "$work/${target}_fuzz"

mkdir "$work/corpus"
seed=0
add_seed() {
    seed=$((seed + 1))
    printf '%b' "$1" > "$work/corpus/seed$seed"
}
if [ "$target" = level_reader ]; then
    # Seed corpus: a few shipped level lines and some near misses. The first byte is the level number.
    if [ -f "$repo/content/heistgrid/levels.txt" ]; then
        n=0
        while IFS= read -r line && [ "$n" -lt 6 ]; do
            n=$((n + 1))
            printf '\001%s\n' "$line" > "$work/corpus/level$n"
        done < "$repo/content/heistgrid/levels.txt"
        head -n 3 "$repo/content/heistgrid/levels.txt" | { printf '\003'; cat; } > "$work/corpus/three_lines"
    fi
    add_seed '\x0135+11+33,41,36+11,31,35+3\r\n'
    add_seed '\x0233+73+23+73,33+1\n63+36+32,73+36,33,63+ 2 \n'
    add_seed '\x019+11++1,+x'
    add_seed '\x01+++++'
    add_seed '\x0135+11+33,41,36+11,31,35+99999999999'
    add_seed '\x05#####.\n######\n; board\n'
    add_seed '\x04# hand\n1 7 3 up\n2 6 3 up\n3 3 3 right\n4 3 3 left\n5 1 1 down\n'
else
    # Seed corpus: the shipped lines on the game's 5 x 8 grid (second byte 0x3c) and near misses.
    if [ -f "$repo/content/combtrail/levels.txt" ]; then
        n=0
        while IFS= read -r line && [ "$n" -lt 6 ]; do
            n=$((n + 1))
            printf '\001\074%s\n' "$line" > "$work/corpus/level$n"
        done < "$repo/content/combtrail/levels.txt"
        { printf '\017\074'; cat "$repo/content/combtrail/levels.txt"; } > "$work/corpus/all"
    fi
    add_seed '\x01\x3cL#::#x#::#0,0,0#::#Start#:#1#::#Solution#:#Right\r\n'
    add_seed '\x01\x3cL?x?0,0?S#:#2?Solution%Left%'
    add_seed '\x01\x3cL#::#x#::#0,1,-,?#:#0,0#::#S#:# 99 #::#S#:#Up'
    add_seed '\x02\x09\n#::##::##:##::##:##::#'
fi

# libFuzzer's progress goes to a log; its end (and the whole of it on a crash) is shown.
status=0
"$work/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work/corpus" > "$work/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/fuzz.log"
    exit "$status"
fi
grep -E '^(Done|stat::)' "$work/fuzz.log" || tail -n 5 "$work/fuzz.log"
