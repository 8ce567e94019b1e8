#!/usr/bin/env bash
# Starts the built program in a real X server, works it with the keyboard,
# reads the output through the clipboard and exits with the exit button.
# Usage: real-window-test.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
in_x_server

program=$1
screenshot=${2:-}
use_private_runtime_dir

"$program" &
pid=$!
wait_for_window

# Enter and Space both press the focused generate button.
strings=("$(copy_output)" "$(generate Return)" "$(generate space)")
for string in "${strings[@]}"; do
    check_initial_string "$string"
done
[ "${strings[0]}" != "${strings[1]}" ] || [ "${strings[1]}" != "${strings[2]}" ] ||
    fail "three presses gave the same string ${strings[0]}"

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
fi
exit_with_button
echo "real-window-test: passed (${strings[*]})"
