#!/usr/bin/env bash
# A click on the status bar where neither a browser nor xdg-open can be
# found: the window must stay responsive and go on generating.
# Usage: no-browser-test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
start_session

program=$1
empty_path="$XDG_RUNTIME_DIR/bin"
mkdir "$empty_path"

env -u BROWSER -u DEFAULT_BROWSER PATH="$empty_path" "$program" >"$XDG_RUNTIME_DIR/output.txt" 2>&1 &
pid=$!
wait_for_window

before=$(copy_output)
click_status_bar
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after the status bar click"

after=("$(generate Return)" "$(generate Return)")
for string in "$before" "${after[@]}"; do
    check_initial_string "$string"
done
[ "$before" != "${after[0]}" ] || [ "${after[0]}" != "${after[1]}" ] ||
    fail "the window stopped generating after the status bar click"
exit_with_button
echo "no-browser-test: passed; the program said: $(tr '\n' ' ' <"$XDG_RUNTIME_DIR/output.txt")"
