#!/usr/bin/env bash
# The real program as screen readers and other assistive technology meet it:
# through the AT-SPI bus of a session of its own. The checks themselves are
# in accessibility-test.py.
# Usage: accessibility-test.sh PROGRAM LINK_ADDRESS
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
start_session

program=$1
link=$2
start_session_bus
start_accessibility_bus

# Stands in for the desktop's opener: records each address it is given.
mkdir "$XDG_RUNTIME_DIR/bin"
opened="$XDG_RUNTIME_DIR/opened.txt"
cat >"$XDG_RUNTIME_DIR/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$opened"
OPENER
chmod +x "$XDG_RUNTIME_DIR/bin/xdg-open"

env -u BROWSER -u DEFAULT_BROWSER PATH="$XDG_RUNTIME_DIR/bin:$PATH" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
wait_for_window

/usr/bin/python3 "$(dirname "$0")/accessibility-test.py" "$link" "$opened" ||
    fail "the AT-SPI checks failed"
kill -0 "$pid" 2>/dev/null || fail "the program ended during the AT-SPI checks"
exit_with_button
echo "accessibility-test: passed"
