# shellcheck shell=bash
# Helpers for the tests that drive the built program in a real X server, with
# the keyboard and the mouse as a user would: the Linux program, and the
# Windows one under Wine (tests/windows/wine-session.sh adds what Wine needs).
# Sourced by those tests, which run under `set -euo pipefail`; every failure
# says what failed.

# The caption is matched, and typed text read back, as UTF-8 whatever the
# machine's locale (a fresh one may have none); the program inherits it.
export LC_ALL=C.UTF-8
caption='랜덤문자열생성기'

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Any other command that fails ends the test saying which, in functions and
# command substitutions too.
set -E
trap 'fail "${BASH_SOURCE[0]##*/} line $LINENO: status $? from: $BASH_COMMAND"' ERR

# Runs COMMAND every tenth of a second until it succeeds, for at most
# SECONDS; returns whether it did: poll SECONDS COMMAND...
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The same, failing saying WHAT it waited for: wait_until SECONDS WHAT COMMAND...
wait_until() {
    local seconds=$1 what=$2
    shift 2
    poll "$seconds" "$@" || fail "gave up after $seconds s waiting for $what"
}

# What a test starts in the background is ended, last first, when it exits;
# then its private folder goes. The program ($pid) is ended first of all.
session_dir=
background_pids=()
end_session() {
    local i
    kill "${pid:-}" 2>/dev/null || true
    for ((i = ${#background_pids[@]} - 1; i >= 0; i--)); do
        kill "${background_pids[i]}" 2>/dev/null || true
        wait "${background_pids[i]}" 2>/dev/null || true
    done
    [ -z "$session_dir" ] || rm -rf "$session_dir"
}

# Runs the rest of the calling script in a session of its own: a fresh X
# server, which picks a free display itself so that tests can run side by
# side, and a private runtime folder, as a desktop session would have.
start_session() {
    session_dir=$(mktemp -d)
    trap end_session EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session_dir/display" \
        >"$session_dir/Xvfb.log" 2>&1 &
    background_pids+=($!)
    # It writes its display number once it takes connections.
    wait_for_daemon Xvfb grep -q '^[0-9]' "$session_dir/display"
    DISPLAY=":$(cat "$session_dir/display")"
    XDG_RUNTIME_DIR="$session_dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export DISPLAY XDG_RUNTIME_DIR
}

# Waits until the daemon started last, whose output goes to
# $session_dir/NAME.log, answers CHECK; fails with that output if it ends first.
wait_for_daemon() {
    local name=$1
    shift
    wait_until 20 "$name to start" daemon_answers "$name" "$@"
}

daemon_answers() {
    local name=$1
    shift
    "$@" && return
    kill -0 "${background_pids[-1]}" 2>/dev/null ||
        fail "$name ended: $(cat "$session_dir/$name.log")"
    return 1
}

# A private home with empty settings, for tests that set some up.
use_private_home() {
    HOME="$session_dir/home"
    XDG_CONFIG_HOME="$HOME/.config"
    XDG_CACHE_HOME="$HOME/.cache"
    XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
}

# A session bus of the test's own, as dbus-run-session gives; started after
# the private folders so that the services it starts use them too.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$session_dir/bus" \
        >"$session_dir/dbus-daemon.log" 2>&1 &
    background_pids+=($!)
    wait_for_daemon dbus-daemon grep -q . "$session_dir/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session_dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Asks the bus without starting the service that would own the name.
bus_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# How long the program may take to show its window, and to end once asked.
window_seconds=20
exit_seconds=5

# Waits for the window, keeps its id in $window and gives it the keyboard.
wait_for_window() {
    window=
    wait_until "$window_seconds" "a window named $caption" window_is_shown
    focus_window
}

window_is_shown() {
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && return
    kill -0 "${pid:-}" 2>/dev/null || fail "the program ended before its window appeared"
    return 1
}

# No window manager runs here: the window is given the focus directly.
focus_window() {
    xdotool windowfocus --sync "$window"
}

# The window's place on the screen and its size, in window_x, window_y,
# window_width and window_height.
# shellcheck disable=SC2034 # window_x and window_y are for the callers
window_geometry() {
    local geometry key value
    geometry=$(xdotool getwindowgeometry --shell "$window")
    while IFS='=' read -r key value; do
        case $key in
        X) window_x=$value ;;
        Y) window_y=$value ;;
        WIDTH) window_width=$value ;;
        HEIGHT) window_height=$value ;;
        esac
    done <<<"$geometry"
}

# Clicks the status bar, the bottom strip of the window, in its middle.
click_status_bar() {
    window_geometry
    xdotool mousemove --window "$window" $((window_width / 2)) $((window_height - 3)) click 1
}

# Clicks the middle of the control with the AT-SPI role and name given, as
# the accessibility bus places it; the program must take part in that bus
# (start_accessibility_bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
click_control() {
    local centre x y
    centre=$(/usr/bin/python3 "$library_dir/control-centre.py" "$1" "$2") ||
        fail "could not place the $1 '$2' through the accessibility bus"
    read -r x y <<<"$centre"
    xdotool mousemove --sync "$x" "$y" click 1
}
library_dir=$(dirname "${BASH_SOURCE[0]}")

clipboard_mark='(nothing copied)'
clipboard_holds() {
    [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ]
}

# Copies the whole text of the focused field and prints it, once the clipboard
# has it; the cursor is left at the end. A field that copies nothing within
# 5 s prints nothing.
copy_field() {
    # xclip stays behind to serve the mark until the program takes the
    # clipboard; it must not hold this function's output open meanwhile.
    printf '%s' "$clipboard_mark" | xclip -selection clipboard -i >/dev/null 2>&1
    wait_until 10 "the clipboard to be cleared" clipboard_holds "$clipboard_mark"
    xdotool key --delay 50 ctrl+a ctrl+c End
    poll 5 clipboard_has_changed || true
    clipboard_holds "$clipboard_mark" || xclip -o -selection clipboard
}

clipboard_has_changed() {
    ! clipboard_holds "$clipboard_mark"
}

# From the generate button, which has the focus, Tab reaches the output field;
# its text is copied and printed, and the focus goes back.
copy_output() {
    xdotool key Tab
    copy_field
    xdotool key shift+Tab
}

# What the window's initial options make: 8 characters, the last a digit.
check_initial_string() {
    [[ $1 =~ ^[a-z0-9]{7}[0-9]$ ]] ||
        fail "expected 8 lowercase letters or digits ending in a digit, got '$1'"
}

# Presses the generate button with the keyboard, with the key given (Return
# or space), and prints the new string.
generate() {
    xdotool key "$1"
    copy_output
}

# Shift+Tab from the generate button wraps round to the exit button; the
# program must then end by itself with status 0.
exit_with_button() {
    xdotool key shift+Tab space
    wait_until "$exit_seconds" "the exit button to end the program" program_has_ended
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

program_has_ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# The accessibility (AT-SPI) bus of this session, as a desktop starts it for
# screen readers; after start_session_bus. Programs started afterwards take
# part in it. Fails, saying so, if it never answers.
start_accessibility_bus() {
    local launcher
    for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ ! -x "$launcher" ] || break
    done
    [ -x "$launcher" ] || fail "at-spi-bus-launcher is not installed (package at-spi2-core)"
    "$launcher" --launch-immediately >"$session_dir/at-spi-bus.log" 2>&1 &
    background_pids+=($!)
    wait_for_daemon at-spi-bus accessibility_bus_answers
}

accessibility_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
