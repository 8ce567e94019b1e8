#!/usr/bin/env bash
# Unpacks the portable zip as a user would and drives its program under Wine:
# the opening string, Enter for a new one, the output read through the
# clipboard, the exit button. The program finds only the DLLs of the zip.
# Usage: zip-window-test.sh ZIP SCREENSHOT.png WINE_RUN WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"
start_session

zip=$1 screenshot=$2 wine_run=$3 wineprefix=$4
[ -f "$zip" ] || fail "no zip at $zip (cmake --build . --target windows-packages)"
unpacked=$session_dir/unpacked
unzip -q "$zip" -d "$unpacked"
exe=$(find "$unpacked" -name random-string-generator.exe)
[ -n "$exe" ] || fail "the zip holds no random-string-generator.exe"

start_program "$wine_run" "$wineprefix" "$exe"
wait_for_window
first=$(copy_output)
check_initial_string "$first"
xdotool key Return
second=$(copy_output)
check_initial_string "$second"
[ "$second" != "$first" ] || fail "Enter made no new string (still $first)"
import -window "$window" "$screenshot"
exit_with_button
echo "zip-window-test: passed ($first $second)"
