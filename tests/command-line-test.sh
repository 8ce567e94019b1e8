#!/usr/bin/env bash
# The command line of either program as a script or a user at a terminal
# meets it, with no display (as over SSH): a table of command lines, each
# run with its standard output and error redirected to files, and what must
# come out. For the companion: the shape of every string for each choice of
# sources and length, the count, each error; for the window's program: its
# help, its version and a bad option, none of which may need a display.
# Usage: command-line-test.sh cli|window VERSION [--windows] -- COMMAND...
#   --windows  the Windows build under Wine: lines end in CR LF, and Wine
#              keeps the display it is given
set -euo pipefail
export LC_ALL=C.UTF-8

table=$1 version=$2
shift 2
windows=0
if [ "$1" = --windows ]; then
    windows=1
    shift
fi
[ "$1" = -- ] || {
    echo "usage: command-line-test.sh cli|window VERSION [--windows] -- COMMAND..." >&2
    exit 1
}
shift
command=("$@")
work=$(mktemp -d)
if [ "$windows" -eq 0 ]; then
    command=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${command[@]}")
    trap 'rm -rf "$work"' EXIT
else
    # One X server and one Wine server for every row (tests/windows/wine-run);
    # a last run without the variable waits for the Wine server to end.
    source "$(dirname "$0")/x11-session.sh"
    start_session
    export RSG_WINE_SERVER_KEPT=1
    trap 'env -u RSG_WINE_SERVER_KEPT "${command[@]}" --version >/dev/null; rm -rf "$work"; end_session' EXIT
fi
failures=0

# run ARGUMENT...: the program with these arguments; sets status (124 if it
# has not ended within 30 s), and the files out and err (CR LF made LF once
# every line is seen to end so).
run() {
    status=0
    # A program that opens its window instead would never end by itself.
    timeout 30 "${command[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$windows" -eq 1 ]; then
        for stream in out err; do
            if grep -qv $'\r$' "$work/$stream"; then
                printf 'a line of standard %s does not end in CR LF\n' "$stream" >"$work/why"
                return 1
            fi
            tr -d '\r' <"$work/$stream" >"$work/$stream.lf" && mv "$work/$stream.lf" "$work/$stream"
        done
    fi
}

report() { # NAME ARGUMENTS WHAT-WENT-WRONG
    echo "FAIL $1 ($2): $3" >&2
    sed 's/^/  stdout: /' "$work/out" | head -n 5 >&2
    sed 's/^/  stderr: /' "$work/err" | head -n 5 >&2
    failures=$((failures + 1))
}

# strings NAME COUNT PATTERN ARGUMENT...: status 0, exactly COUNT lines on
# standard output, each matching the extended regular expression PATTERN,
# and nothing on standard error.
strings() {
    local name=$1 count=$2 pattern=$3 lines odd
    shift 3
    run "$@" || { report "$name" "$*" "$(cat "$work/why")"; return; }
    lines=$(wc -l <"$work/out")
    odd=$(grep -Evc -- "$pattern" "$work/out" || true)
    if [ "$status" -ne 0 ]; then
        report "$name" "$*" "status $status, expected 0"
    elif [ "$lines" -ne "$count" ]; then
        report "$name" "$*" "$lines lines, expected $count"
    elif [ "$odd" -ne 0 ]; then
        report "$name" "$*" "$odd lines do not match $pattern, e.g. '$(grep -Ev -- "$pattern" "$work/out" | head -n 1)'"
    elif [ -s "$work/err" ]; then
        report "$name" "$*" "wrote to standard error"
    fi
}

# answers NAME PATTERN ARGUMENT...: status 0, a first line of standard
# output matching PATTERN, nothing on standard error.
answers() {
    local name=$1 pattern=$2
    shift 2
    run "$@" || { report "$name" "$*" "$(cat "$work/why")"; return; }
    if [ "$status" -ne 0 ]; then
        report "$name" "$*" "status $status, expected 0"
    elif ! head -n 1 "$work/out" | grep -Eq -- "$pattern"; then
        report "$name" "$*" "the first line does not match $pattern"
    elif [ -s "$work/err" ]; then
        report "$name" "$*" "wrote to standard error"
    fi
}

# refuses NAME PATTERN ARGUMENT...: status 2, nothing on standard output,
# one line on standard error that names the program, matches PATTERN and
# says how to get help.
refuses() {
    local name=$1 pattern=$2 program
    shift 2
    run "$@" || { report "$name" "$*" "$(cat "$work/why")"; return; }
    program=$([ "$table" = cli ] && echo random-string-generator-cli || echo random-string-generator)
    if [ "$status" -ne 2 ]; then
        report "$name" "$*" "status $status, expected 2"
    elif [ -s "$work/out" ]; then
        report "$name" "$*" "wrote to standard output"
    elif [ "$(wc -l <"$work/err")" -ne 1 ]; then
        report "$name" "$*" "not exactly one line on standard error"
    elif ! grep -Eq -- "^$program: .*$pattern.*\\(도움말: $program --help\\)$" "$work/err"; then
        report "$name" "$*" "the message does not match '$program: ...$pattern... (도움말: $program --help)'"
    fi
}

special='[]~!@#$%^&*()_+=[{}\|<>,./?-]'
last_special='[{}\|<>,./?]'
cli_table() {
    # name                      count pattern                               arguments
    strings defaults            1 '^[a-z0-9]{7}[0-9]$'
    strings lower               1 '^[a-z]{7}[q-z]$'                        -l
    strings upper               1 '^[A-Z]{7}[Q-Z]$'                        --upper
    strings digits              1 '^[0-9]{8}$'                             -d
    strings special             1 "^$special{7}$last_special\$"            --special
    strings lower-upper         1 '^[a-zA-Z]{7}[Q-Z]$'                     -l -u
    strings lower-digits        1 '^[a-z0-9]{7}[0-9]$'                     -ld
    strings upper-special       1 "^([A-Z]|$special){7}$last_special\$"    -us
    strings every-source        1 "^([a-zA-Z0-9xyz]|$special){19}$last_special\$" -ludsc xyz -L 20
    strings custom-short-pool   1 '^[abc]{4}$'                             -c abc -L 4
    strings custom-last-ten     1 '^[0-9AB]{7}[2-9AB]$'                    --custom=0123456789AB
    strings custom-space        1 '^[ a]{8}$'                              -c ' a'
    strings custom-first        1 '^[a-z0-9#]{7}[0-9]$'                    -c '#' -l -d
    strings custom-with-special 1 "^([-:;]|$special){4}$last_special\$"    -c ':;-' -s -L 5
    strings length-4            1 '^[a-z0-9]{3}[0-9]$'                     -L 4
    strings length-20           1 '^[a-z0-9]{19}[0-9]$'                    --length=20
    strings length-leading-zero 1 '^[a-z0-9]{8}$'                          -L 08
    strings last-length-wins    1 '^[a-z0-9]{5}$'                          -L 4 -L 5
    strings abbreviated         3 '^[0-9]{6}$'                             --dig --len 6 --co=3
    strings count-5             5 '^[A-Z]{11}[Q-Z]$'                       -u -L 12 -n 5
    strings count-1000       1000 '^[a-z0-9]{7}[0-9]$'                     --count 1000
    answers help                "^사용법: random-string-generator-cli "     --help
    answers help-short          "^사용법: random-string-generator-cli "     -h
    answers help-after-sources  "^사용법: random-string-generator-cli "     -l -L 5 --help
    answers version             "^random-string-generator-cli $version\$"  --version
    answers version-short       "^random-string-generator-cli $version\$"  -v
    # name                      message                                   arguments
    refuses length-3            '길이는 4부터 20까지의 정수'                -L 3
    refuses length-21           '길이는 4부터 20까지의 정수'                -L 21
    refuses length-empty        '길이는 4부터 20까지의 정수'                --length=
    refuses length-signed       '길이는 4부터 20까지의 정수'                -L +8
    refuses length-spaced       '길이는 4부터 20까지의 정수'                -L ' 8'
    refuses length-hex          '길이는 4부터 20까지의 정수'                -L 0x8
    refuses length-huge         '길이는 4부터 20까지의 정수'                -L 99999999999999999999
    refuses length-text         '길이는 4부터 20까지의 정수'                -L eight
    refuses count-0             '개수는 1부터 1000000까지의 정수'           -n 0
    refuses count-negative      '개수는 1부터 1000000까지의 정수'           -n -1
    refuses count-over          '개수는 1부터 1000000까지의 정수'           --count=1000001
    refuses custom-empty        '사용자정의 문자가 비어'                    -c ''
    refuses custom-tab          '사용자정의 문자는 인쇄 가능한 ASCII'       -c $'a\tb'
    refuses custom-delete       '사용자정의 문자는 인쇄 가능한 ASCII'       -c $'a\x7f'
    refuses custom-hangul       '사용자정의 문자는 인쇄 가능한 ASCII'       --custom=가
    refuses unknown-long        '알 수 없거나 잘못 쓴 옵션: --colour'       --colour
    refuses unknown-short       '알 수 없거나 잘못 쓴 옵션: -x'             -lx
    refuses ambiguous           '알 수 없거나 잘못 쓴 옵션: --l'            --l
    refuses value-on-switch     '알 수 없거나 잘못 쓴 옵션: --lower'        --lower=yes
    refuses missing-value       '값이 빠진 옵션: -L'                        -L
    refuses missing-long-value  '값이 빠진 옵션: --count'                   -d --count
    refuses argument            '알 수 없는 인수: 12'                       -d 12
    refuses argument-after-end  '알 수 없는 인수: -l'                       -- -l
    refuses control-characters  '알 수 없거나 잘못 쓴 옵션: --\?\[2J'       $'--\e[2J'
}

window_table() {
    answers help                '^사용법: random-string-generator \[옵션\]$' --help
    answers help-short          '^사용법: random-string-generator \[옵션\]$' -h
    answers version             "^random-string-generator $version\$"       --version
    answers version-short       "^random-string-generator $version\$"       -v
    refuses unknown-long        '알 수 없는 옵션: colour'                   --colour
    refuses unknown-short       '알 수 없는 옵션: x'                        -x
    refuses qt-option           '알 수 없는 옵션: platform'                 -platform offscreen
    refuses value-on-switch     '값을 받지 않는 옵션: --help'               --help=1
    refuses argument            '알 수 없는 인수: file.txt'                 file.txt
    refuses control-characters  '알 수 없는 옵션: \?\[2J'                   $'--\e[2J'
    refuses line-break          '알 수 없는 인수: a\?b'                     $'a\nb'
    refuses long-argument       '알 수 없는 인수: x+\.\.\. '              "$(printf 'x%.0s' {1..500})"
}

case $table in
cli) cli_table ;;
window) window_table ;;
*) echo "command-line-test: no table $table" >&2 && exit 1 ;;
esac
[ "$failures" -eq 0 ] || {
    echo "command-line-test: $failures rows of the $table table failed" >&2
    exit 1
}
echo "command-line-test: every row of the $table table passed"
