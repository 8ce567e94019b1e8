# shellcheck shell=bash
# What the tests of the Windows program under Wine add to the session
# helpers of tests/x11-session.sh. Sourced by those tests.
# A path that leaves the folder would be looked for outside the checkout too.
# shellcheck source=SCRIPTDIR/../x11-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../x11-session.sh"

# A cold Wine prefix takes long to show the first window, and Wine's server
# lingers a few seconds after the program's end.
window_seconds=60
exit_seconds=30

# Starts a Windows program under Wine: start_program WINE_RUN WINEPREFIX EXE
start_program() {
    "$1" "$2" - "$3" &
    pid=$!
}

# With no window manager, Wine gives the focus to the window that is
# clicked. The click lands in the window's left margin, half way down, where
# no control is, so the generate button keeps the focus.
focus_window() {
    window_geometry
    xdotool mousemove --sync $((window_x + 10)) $((window_y + window_height / 2)) click 1
}
