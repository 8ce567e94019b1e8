# Helpers for the tests that drive the built program in a real X server, with
# the keyboard and the mouse as a user would. Sourced by those tests.

caption='랜덤문자열생성기'

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Re-runs the calling script inside a fresh X server of its own.
in_x_server() {
    if [ -z "${IN_X_SERVER:-}" ]; then
        exec env IN_X_SERVER=1 xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
    fi
}

# A private runtime folder, as a desktop session would have; removed at the end.
use_private_runtime_dir() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
}

# Waits for the window and gives it the keyboard (no window manager runs here).
wait_for_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1)
    [ -n "$window" ] || fail "no window named $caption"
    xdotool windowfocus --sync "$window"
}

# From the generate button, which has the focus, Tab reaches the output field;
# its text goes to the clipboard and is printed.
copy_output() {
    xdotool key --delay 50 Tab ctrl+a ctrl+c shift+Tab
    sleep 0.3
    xclip -o -selection clipboard
}

# What the window's initial options make: 8 characters, the last a digit.
check_initial_string() {
    [[ $1 =~ ^[a-z0-9]{7}[0-9]$ ]] ||
        fail "expected 8 lowercase letters or digits ending in a digit, got '$1'"
}

# Presses the generate button with the keyboard (Return, or the key given)
# and prints the new string.
generate() {
    xdotool key "${1:-Return}"
    sleep 0.3
    copy_output
}

# Shift+Tab from the generate button wraps round to the exit button; the
# program must then end by itself with status 0.
exit_with_button() {
    xdotool key shift+Tab space
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the exit button did not end the program"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Re-runs the calling script inside a D-Bus session bus of its own.
in_session_bus() {
    if [ -z "${IN_SESSION_BUS:-}" ]; then
        exec env IN_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
    fi
}

# Starts the accessibility (AT-SPI) bus of this session, as a desktop does
# for screen readers, and waits until it answers; fails if it never does.
# Programs started afterwards take part in it.
start_accessibility_bus() {
    local launcher
    launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        2>/dev/null | head -n 1) || true
    [ -n "$launcher" ] || fail "at-spi-bus-launcher is not installed (package at-spi2-core)"
    "$launcher" --launch-immediately >"$XDG_RUNTIME_DIR/at-spi-bus.log" 2>&1 &
    bus_launcher=$!
    for _ in $(seq 1 100); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    fail "the AT-SPI bus never answered: $(cat "$XDG_RUNTIME_DIR/at-spi-bus.log")"
}
