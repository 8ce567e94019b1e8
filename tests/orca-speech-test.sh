#!/usr/bin/env bash
# The program with the Orca screen reader, as a blind user meets it: what
# Orca says, from its debug log, for a press of the generate button, the
# length list and a change of its entry, and the status bar.
# Usage: orca-speech-test.sh PROGRAM LINK_ADDRESS
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"
start_session

program=$1
link=$2
# Orca keeps its settings under the home folder; a fresh one has the defaults.
use_private_home
start_session_bus
start_accessibility_bus

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
wait_for_window

# Orca will not start while another Orca of the user runs, and must not
# replace one: a user's own screen reader, or one this test left moments ago.
no_other_orca() {
    ! pgrep -u "$(id -u)" -x orca >/dev/null
}
wait_until 30 "the user's other Orca to end (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' ' || true))" \
    no_other_orca

# Orca's debug log is written in blocks to a file, but line by line to a
# terminal: script(1) gives it one and copies each line to the log at once.
log="$session_dir/orca.log"
script --quiet --flush --command \
    "echo \$\$ >'$session_dir/orca.pid'; exec orca --user-prefs '$HOME/orca' --debug-file /dev/stdout" \
    "$log" >/dev/null 2>&1 </dev/null &
background_pids+=($!)
wait_for_daemon orca grep -q . "$session_dir/orca.pid"
orca=$(cat "$session_dir/orca.pid")
background_pids+=("$orca")

orca_has_ended() {
    ! kill -0 "$orca" 2>/dev/null
}

# Waits until Orca has said a line matching the pattern, and prints it.
said() {
    poll 20 orca_has_said "$1" ||
        fail "Orca never said '$1'; it said: $(grep -o "SPEECH OUTPUT: .*" "$log" | tr '\n' ' ')"
    echo "${spoken#SPEECH OUTPUT: }"
}

orca_has_said() {
    spoken=$(grep -o "SPEECH OUTPUT: '$1'" "$log" 2>/dev/null | tail -n 1) || true
    [ -n "$spoken" ] && return
    kill -0 "$orca" 2>/dev/null || fail "Orca ended: $(tail -n 5 "$log" | tr -d '\r')"
    return 1
}

# Orca presents the focused generate button once it has started.
said '생성하기.. push button.' >/dev/null

xdotool key Return
generated=$(said '생성된 문자열 [a-z0-9]\{8\}')
xdotool key Tab Tab
focused=$(said '생성문자길이 combo box.')
value=$(said '8.')
xdotool key Down
changed=$(said '9')
# Orca's "status bar" command: Orca key (Insert) with keypad Enter, twice.
xdotool keydown Insert key --delay 100 KP_Enter KP_Enter keyup Insert
bar=$(said "웹호스팅은 뮤라소 $link statusbar.")
panel=$(said "웹호스팅은 뮤라소 $link link.")

xdotool key shift+Tab shift+Tab
output=$(copy_output)
[ "$generated" = "'생성된 문자열 ${output:0:8}'" ] ||
    fail "Orca said $generated for the press, but the string made was $output"
exit_with_button
# Gone before the next test may start one. Orca's orderly shutdown can take
# long on a busy machine; it is our own instance, so it is then killed.
kill "$orca"
poll 10 orca_has_ended || kill -KILL "$orca" 2>/dev/null || true
wait_until 5 "Orca to end" orca_has_ended
echo "orca-speech-test: passed; Orca said, for the generate button: $generated;" \
    "for the length list: $focused $value, and after Down: $changed;" \
    "for the status bar: $bar $panel"
