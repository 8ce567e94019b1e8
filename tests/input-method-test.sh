#!/usr/bin/env bash
# Types into the window through a real Korean input method in Hangul mode, as
# a Korean user would: syllables compose in the output field, while the
# own-characters field takes every key as typed and lets no half-typed
# syllable escape into another field.
# Usage: input-method-test.sh PROGRAM fcitx5|ibus
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"

# fcitx5 with its Hangul engine active in every field that takes input methods.
start_fcitx5() {
    local settings="$XDG_CONFIG_HOME/fcitx5"
    mkdir -p "$settings"
    cat >"$settings/profile" <<'PROFILE'
[Groups/0]
Name=Korean
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Korean
PROFILE
    printf '%s\n' '[Behavior]' 'ActiveByDefault=True' >"$settings/config"
    # Only what the Qt front end and the Hangul engine need.
    fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,hangul \
        >"$session_dir/fcitx5.log" 2>&1 &
    background_pids+=($!)
    wait_for_daemon fcitx5 bus_has_owner org.fcitx.Fcitx5
    export QT_IM_MODULE=fcitx
}

# ibus with ibus-hangul, which starts in Hangul mode by a private dconf setting.
start_ibus() {
    local settings="$session_dir/dconf"
    mkdir -p "$settings" "$XDG_CONFIG_HOME/dconf"
    printf '%s\n' '[org/freedesktop/ibus/engine/hangul]' "initial-input-mode='hangul'" \
        >"$settings/hangul"
    dconf compile "$XDG_CONFIG_HOME/dconf/user" "$settings"
    ibus-daemon --panel=disable --emoji-extension=disable >"$session_dir/ibus.log" 2>&1 &
    background_pids+=($!)
    wait_for_daemon ibus ibus_uses_hangul
    IBUS_ADDRESS=$(ibus address)
    export IBUS_ADDRESS QT_IM_MODULE=ibus
}

ibus_uses_hangul() {
    ibus engine hangul 2>/dev/null && [ "$(ibus engine 2>/dev/null)" = hangul ]
}

# Until the engine has set up the window's input context, keys arrive as
# typed; the output field then holds "gks" and is typed into again.
prove_engine_composes() {
    local deadline=$((SECONDS + 20)) text
    while true; do
        xdotool key --delay 50 ctrl+a BackSpace g k s
        text=$(copy_field)
        [ "$text" != 한 ] || return 0
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the input method did not start: g k s in the output field gave '$text', not 한." \
                "$engine said: $(tail -n 5 "$session_dir/$engine.log")"
    done
}

# Presses KEY COUNT times.
press() {
    xdotool key --delay 50 --repeat "$1" --repeat-delay 50 "$2"
}

problems=()
expect() {
    [ "$2" = "$3" ] || problems+=("$1 gave '$2', not '$3'")
}

program=$1
engine=$2
start_session
use_private_home
start_session_bus
# Only to find the output field for a click, wherever the fonts put it.
start_accessibility_bus
"start_$engine"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
wait_for_window

# The generate button has the focus; Tab reaches the output field.
xdotool key Tab
prove_engine_composes

# Empty the output field, then six Tabs reach the own-characters option; Space
# ticks it, which gives its field the focus.
xdotool key --delay 50 ctrl+a BackSpace
press 6 Tab
xdotool key space
# The engines' own switches type a space or nothing here, and switch nothing.
xdotool key --delay 50 g k s a b c shift+r shift+space ctrl+space Hangul 1 2
expect "g k s a b c R Shift+Space Ctrl+Space Hangul 1 2 in the own-characters field" \
    "$(copy_field)" 'gksabcR 12'

xdotool key --delay 50 g k
click_control text '생성된 문자열'
xdotool key --delay 50 1 g k s
expect "g k in the own-characters field, a click into the output field and 1 g k s" \
    "$(copy_field)" 1한

# A half-typed syllable in the output field stays there when Tab moves on to
# the own-characters field.
xdotool key --delay 50 g k
press 7 Tab
expect "the own-characters field, after g k in it and Tab from the output field" \
    "$(copy_field)" 'gksabcR 12gk'
press 7 shift+Tab
expect "g k in the output field and Tab" "$(copy_field)" 1한하

[ ${#problems[@]} -eq 0 ] || fail "with $engine in Hangul mode:$(printf '\n  %s' "${problems[@]}")"
xdotool key shift+Tab
exit_with_button
echo "input-method-test: passed with $engine"
