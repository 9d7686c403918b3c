#!/usr/bin/env bash
# Builds the level reader fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# straight from the rules sources and runs it for a bounded time.
#   fuzz/run.sh [SECONDS]     (default 30)
# Exits non-zero when the fuzzer finds a crash; the crashing input is kept in the current directory
# (or in $FUZZ_ARTIFACTS when set) as crash-<hash>.
set -euo pipefail

seconds="${1:-30}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
artifacts="${FUZZ_ARTIFACTS:-$PWD}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$repo" "$here/level_reader_fuzz.cpp" "$repo"/heistgrid/rules/*.cpp \
    -o "$work/level_reader_fuzz"

# Seed corpus: a few shipped level lines and some near misses. The first byte is the level number.
mkdir "$work/corpus"
seed=0
add_seed() {
    seed=$((seed + 1))
    printf '%b' "$1" > "$work/corpus/seed$seed"
}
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

# libFuzzer's progress goes to a log; its end (and the whole of it on a crash) is shown.
status=0
"$work/level_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work/corpus" > "$work/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/fuzz.log"
    exit "$status"
fi
grep -E '^(Done|stat::)' "$work/fuzz.log" || tail -n 5 "$work/fuzz.log"
