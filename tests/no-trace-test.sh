#!/usr/bin/env bash
# A whole session under strace: open, generate a few times, tick options,
# exit. The program must create, rename or remove nothing, open no file for
# writing, and never print a string it made.
# Usage: no-trace-test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
start_session

program=$1
# Without a session bus libdbus would launch one itself (dbus-launch, where
# dbus-x11 is installed), which strace would follow and wait for.
start_session_bus
log="$XDG_RUNTIME_DIR/strace.log"
output="$XDG_RUNTIME_DIR/output.txt"
calls=openat,open,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat

# Once started, the program shuts other processes of the user out of its
# memory, strace's reads of the paths it opens included, unless strace may
# read any process: as root, or as root of a user namespace of its own.
tracer=(strace)
if [ "$(id -u)" -ne 0 ]; then
    unshare --user --map-root-user true 2>/dev/null ||
        fail "set-up: as $(id -un), strace needs a user namespace of its own to read the program's calls, and none can be made here"
    tracer=(unshare --user --map-root-user strace)
fi
"${tracer[@]}" -f -qq -e trace="$calls" -o "$log" "$program" >"$output" 2>&1 &
pid=$!
wait_for_window

strings=("$(copy_output)")
strings+=("$(generate Return)" "$(generate Return)")
# Tab to the special characters and uppercase boxes and tick them.
xdotool key --delay 50 Tab Tab Tab Tab space Tab space shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
strings+=("$(generate Return)" "$(generate Return)")
exit_with_button

for string in "${strings[0]}" "${strings[1]}" "${strings[2]}"; do
    check_initial_string "$string"
done
[[ ${strings[4]} =~ [A-Z] ]] || [[ ${strings[3]} =~ [A-Z] ]] || [[ ${strings[4]} =~ [^a-z0-9A-Z] ]] ||
    fail "ticking more options changed nothing: ${strings[3]} ${strings[4]}"

# Failed calls leave nothing behind; the null device is not a file.
writes=$(grep -vE '= -1 E[A-Z]+' "$log" |
    grep -E '(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)|(^[0-9]+ +(creat|rename|renameat2?|unlink|unlinkat|mkdir|mkdirat)\()' |
    grep -v '"/dev/null"' || true)
[ -z "$writes" ] || fail "the program left a trace:
$writes"

for string in "${strings[@]}"; do
    ! grep -qF -- "$string" "$output" || fail "a generated string appeared in the program's output"
done
echo "no-trace-test: passed (${#strings[@]} strings, $(wc -l <"$log") calls traced)"
