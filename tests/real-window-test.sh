#!/usr/bin/env bash
# Starts the built program in a real X server, works it with the keyboard as
# a user would, reads the output through the clipboard and exits with the
# exit button. Usage: real-window-test.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail

program=$1
screenshot=${2:-}
caption='랜덤문자열생성기'

if [ -z "${DISPLAY_READY:-}" ]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi

# A private runtime folder, as a desktop session would have.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

fail() { echo "real-window-test: $*" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1)
[ -n "$window" ] || fail "no window named $caption"
# No window manager runs here, so give the window the keyboard directly.
xdotool windowfocus --sync "$window"

copy_output() {
    # From the generate button, which has the focus, Tab reaches the output field.
    xdotool key --delay 50 Tab ctrl+a ctrl+c shift+Tab
    sleep 0.3
    xclip -o -selection clipboard
}

check_string() {
    [[ $1 =~ ^[a-z0-9]{7}[0-9]$ ]] || fail "expected 8 lowercase letters or digits ending in a digit, got '$1'"
}

first=$(copy_output)
check_string "$first"

# Enter and Space both press the focused generate button.
strings=("$first")
for key in Return space; do
    xdotool key "$key"
    sleep 0.3
    next=$(copy_output)
    check_string "$next"
    strings+=("$next")
done
[ "${strings[0]}" != "${strings[1]}" ] || [ "${strings[1]}" != "${strings[2]}" ] ||
    fail "three presses gave the same string ${strings[0]}"

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
fi

# Shift+Tab from the generate button wraps round to the exit button.
xdotool key shift+Tab space
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the exit button did not end the program"
wait "$pid" || fail "the program ended with status $?"
echo "real-window-test: passed (${strings[*]})"
