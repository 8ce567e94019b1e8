# Helpers for the tests that drive the Windows program under Wine in an X
# server of their own, with xdotool as the user. Sourced by those tests.
export LC_ALL=C.UTF-8
caption='랜덤문자열생성기'

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Re-runs the calling script inside a fresh X server of its own.
in_x_server() {
    if [ -z "${IN_X_SERVER:-}" ]; then
        exec env IN_X_SERVER=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
    fi
}

# Starts a Windows program under Wine: start_program WINE_RUN WINEPREFIX EXE
start_program() {
    "$1" "$2" - "$3" &
    pid=$!
}

# Waits for the window and gives it the keyboard. With no window manager,
# Wine gives the focus to the window that is clicked; the click lands on the
# length label, which does nothing with it, so the generate button keeps the
# focus.
wait_for_window() {
    window=
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window named $caption"
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The label is 96 to 117 pixels down the 206-pixel client area.
    xdotool mousemove --sync $((X + 40)) $((Y + HEIGHT - 100)) click 1
}

# Waits until the clipboard holds something other than $1 and prints it.
clipboard_after() {
    local text
    for _ in $(seq 1 100); do
        text=$(xclip -o -selection clipboard 2>/dev/null) || true
        if [ -n "$text" ] && [ "$text" != "$1" ]; then
            printf '%s' "$text"
            return 0
        fi
        sleep 0.1
    done
    fail "nothing new came to the clipboard (still '$1')"
}

# From the generate button, which has the focus, Tab reaches the output
# field; its text goes to the clipboard and is printed.
copy_output() {
    xdotool key --delay 100 Tab ctrl+a ctrl+c shift+Tab
    clipboard_after "${1:-}"
}

check_initial_string() {
    [[ $1 =~ ^[a-z0-9]{7}[0-9]$ ]] ||
        fail "expected 8 lowercase letters or digits ending in a digit, got '$1'"
}

# Shift+Tab from the generate button wraps round to the exit button; the
# program must then end by itself with status 0.
exit_with_button() {
    xdotool key --delay 100 shift+Tab space
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the exit button did not end the program"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
