#!/usr/bin/env bash
# Starts the built program in a real X server, works it with the keyboard,
# reads the output through the clipboard and exits with the exit button.
# Usage: real-window-test.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
start_session

program=$1
screenshot=${2:-}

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

# What was copied from the output field, and what it left as the primary
# selection, carry the hint clipboard managers honour; the text stays plain.
for selection in clipboard primary; do
    hint=$(xclip -o -selection "$selection" -t x-kde-passwordManagerHint 2>/dev/null) ||
        fail "the $selection selection has no x-kde-passwordManagerHint"
    [ "$hint" = secret ] || fail "the $selection selection's hint is '$hint', not 'secret'"
    text=$(xclip -o -selection "$selection" -t UTF8_STRING)
    [ "$text" = "${strings[2]}" ] || fail "the $selection selection holds '$text', not '${strings[2]}'"
done

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
fi
exit_with_button
echo "real-window-test: passed (${strings[*]})"
