#!/usr/bin/env bash
# Installs the MSI silently under Wine into a Wine prefix of its own, checks
# the program folder, the Start-menu entry and the uninstall entry, starts
# the installed program and ends it with its exit button, then removes the
# package silently and checks that nothing of it is left.
# Usage: msi-test.sh MSI WINE_RUN WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/wine-session.sh"
start_session

msi=$1 wine_run=$2 wineprefix=$3
[ -f "$msi" ] || fail "no MSI at $msi (cmake --build . --target windows-packages)"
rm -rf "$wineprefix"
windows_msi="Z:${msi//\//\\}"
program_folder="$wineprefix/drive_c/Program Files/Random String Generator"
exe="$program_folder/random-string-generator.exe"

start_menu_entry() {
    find "$wineprefix/drive_c/ProgramData" "$wineprefix/drive_c/users" \
        -path '*Start Menu/Programs/*' -name "$caption.lnk" 2>/dev/null | head -n 1
}
# The uninstall entry, by its display name (Wine's registry file escapes it).
uninstall_entries() {
    python3 - "$wineprefix/system.reg" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
for key, body in re.findall(r'\n\[([^\]]*Uninstall\\\\[^\]]*)\][^\n]*\n(.*?)(?=\n\n|\n\[)', text, re.S):
    name = re.search(r'"DisplayName"="([^"]*)"', body)
    if name:
        shown = re.sub(r'\\x([0-9a-f]{4})', lambda m: chr(int(m.group(1), 16)), name.group(1))
        print(shown)
PY
}

"$wine_run" "$wineprefix" - msiexec /i "$windows_msi" /qn || fail "msiexec /i ended with status $?"
[ -f "$exe" ] || fail "the program is not installed under Program Files"
for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll libsodium-23.dll \
    random-string-generator-cli.exe THIRD-PARTY-NOTICES.txt LICENSE licenses/Qt/LGPL-3.0-only.txt; do
    [ -f "$program_folder/$dll" ] || fail "$dll is not installed"
done
[ -n "$(start_menu_entry)" ] || fail "no Start-menu entry named $caption"
uninstall_entries | grep -qx "$caption" || fail "no uninstall entry named $caption"

# The installed companion runs on the DLLs installed beside it.
cli_string=$("$wine_run" "$wineprefix" - "$program_folder/random-string-generator-cli.exe" -u -L 12 | tr -d '\r') ||
    fail "the installed random-string-generator-cli.exe failed"
[[ $cli_string =~ ^[A-Z]{11}[Q-Z]$ ]] || fail "the installed companion made '$cli_string' for -u -L 12"

start_program "$wine_run" "$wineprefix" "$exe"
wait_for_window
check_initial_string "$(copy_output)"
exit_with_button

"$wine_run" "$wineprefix" - msiexec /x "$windows_msi" /qn || fail "msiexec /x ended with status $?"
[ ! -e "$exe" ] || fail "the program is still there after removal"
[ -z "$(start_menu_entry)" ] || fail "the Start-menu entry is still there after removal"
! uninstall_entries | grep -qx "$caption" || fail "the uninstall entry is still there after removal"
echo "msi-test: passed"
