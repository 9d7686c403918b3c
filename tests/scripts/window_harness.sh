# Sourced by the runners that play in a real window under a virtual X server: as script_harness.sh.
source "$(dirname "${BASH_SOURCE[0]}")/script_harness.sh" "$@"
# A real window brings the system's X11 and D-Bus clients, which keep allocations for the life of the
# process; a sanitizer build would report those as leaks. Our own code is leak-checked everywhere else.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
