# Sourced by the script runners: the program under test ($1), this folder, a fresh data directory
# removed at the end, and `check NAME STATUS EXPECTED`, which records a failure in $fail.
set -u
app="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail=0
check() { if [ "$2" != "$3" ]; then echo "FAIL: $1: exit $2, expected $3"; fail=1; else echo "ok: $1"; fi; }
