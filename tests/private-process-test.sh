#!/usr/bin/env bash
# The real program, started by an unprivileged user with `ulimit -c
# unlimited`, while its window shows a string: another process of that user
# must not read the program's environment or its memory, and the program
# must dump no core when it crashes. What it starts (the browser, through
# the status bar) keeps its own core file limits. An ordinary process of the
# same user, read the same way, shows that the reads themselves work.
# Usage: private-process-test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/x11-session.sh"

test_user=nobody

# Root may read any process's memory, so as root the test runs again as
# $test_user, from copies in a folder that user may reach (the build may
# sit under a private home).
run_as_test_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    id -u "$test_user" >/dev/null 2>&1 ||
        fail "no unprivileged user to run the program as: there is no user '$test_user'"
    command -v setpriv >/dev/null || fail "no unprivileged user to run the program as: no setpriv"
    local stage status=0
    stage=$(mktemp -d)
    chmod 755 "$stage"
    cp "$0" "$(dirname "$0")/x11-session.sh" "$1" "$stage/"
    copy_leak_suppressions "$stage"
    ulimit -c unlimited
    env RUNS_AS_TEST_USER=1 HOME="$stage" \
        setpriv --reuid="$test_user" --regid="$(id -g "$test_user")" --clear-groups \
        "$stage/$(basename "$0")" "$stage/$(basename "$1")" || status=$?
    rm -rf "$stage"
    exit "$status"
}

# The sanitizer build names its leak suppressions by a path in the sources.
copy_leak_suppressions() {
    local pattern='suppressions=([^:]+)'
    if [[ ${LSAN_OPTIONS:-} =~ $pattern ]]; then
        cp "${BASH_REMATCH[1]}" "$1/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$1/lsan.supp}
    fi
}

check_unprivileged() {
    [ "$(id -u)" -ne 0 ] || fail "still root after switching to '$test_user'"
    grep -qE '^CapEff:\s+0+$' /proc/self/status ||
        fail "user $(id -un) holds capabilities, so it may read any process"
}

# Reads 16 bytes of a process's memory at its first mapping, as a debugger
# would. The shell opens the memory itself: it is the process's parent,
# which is all that a kernel letting only ancestors attach would allow.
read_memory() {
    { exec 3<"/proc/$1/mem"; } 2>/dev/null || return 1
    local start bytes
    start=$(head -n 1 "/proc/$1/maps" | cut -d- -f1)
    bytes=$(dd iflag=skip_bytes,count_bytes skip=$((16#$start)) count=16 <&3 2>/dev/null | wc -c)
    exec 3<&-
    [ "$bytes" -eq 16 ]
}

read_environment() {
    [ "$(head -c 16 "/proc/$1/environ" 2>/dev/null | wc -c)" -gt 0 ]
}

# Soft and hard core file limits, as /proc shows them to anyone.
core_limits() {
    awk '/^Max core file size/ { print $5, $6 }' "/proc/$1/limits"
}

# Another process of the user, started the same way, must be open to it:
# otherwise the checks below would pass for the wrong reason.
check_reads_work() {
    read_environment "$1" || fail "set-up: cannot read the environment of an ordinary process"
    read_memory "$1" || fail "set-up: cannot read the memory of an ordinary process"
    [ "$(core_limits "$1")" = "unlimited unlimited" ] ||
        fail "set-up: an ordinary process has core file limits '$(core_limits "$1")', not unlimited"
}

# Stands in for the desktop's opener: records the core file limits the
# program hands on, the hard one and the soft one once raised to it.
install_limits_recorder() {
    opener_limits="$XDG_RUNTIME_DIR/opener-limits"
    mkdir "$XDG_RUNTIME_DIR/bin"
    cat >"$XDG_RUNTIME_DIR/bin/xdg-open" <<EOF
#!/bin/sh
hard=\$(ulimit -H -c)
soft=\$(ulimit -S -c "\$hard" 2>&1 && ulimit -S -c)
printf '%s %s\\n' "\$hard" "\$soft" >"$opener_limits.part"
mv "$opener_limits.part" "$opener_limits"
EOF
    chmod +x "$XDG_RUNTIME_DIR/bin/xdg-open"
}

# Crashes the program, started afresh in a folder it may write to, and
# keeps in $crash what the kernel tells its parent: whether a core was
# dumped, be it to a file or to a core handler.
crash_program() {
    local report=$XDG_RUNTIME_DIR/crash-report
    (cd "$XDG_RUNTIME_DIR" &&
        exec perl -e 'defined(my $child = fork) or die "fork: $!\n";
                      if ($child == 0) { exec @ARGV or die "exec: $!\n" }
                      waitpid($child, 0);
                      print $? & 128 ? "dumped core" : "no core", "\n"' "$program" >"$report") &
    local launcher=$!
    pid=$launcher
    wait_for_window
    pid=$(xdotool getwindowpid "$window")
    kill -ABRT "$pid"
    wait "$launcher" || fail "set-up: could not start the program to crash it"
    crash=$(cat "$report")
}

program=$(realpath "$1")
[ -n "${RUNS_AS_TEST_USER:-}" ] || run_as_test_user "$@"
check_unprivileged
start_session
ulimit -c unlimited 2>/dev/null || fail "set-up: cannot lift the core file limit (ulimit -c unlimited)"

install_limits_recorder

sleep 600 >/dev/null 2>&1 &
ordinary=$!
background_pids+=("$ordinary")
env -u BROWSER -u DEFAULT_BROWSER PATH="$XDG_RUNTIME_DIR/bin:$PATH" "$program" &
pid=$!
wait_for_window
check_initial_string "$(copy_output)"

check_reads_work "$ordinary"
! read_environment "$pid" || fail "another process of $(id -un) read the program's environment"
! read_memory "$pid" || fail "another process of $(id -un) read the program's memory"
click_status_bar
wait_until 10 "the status bar to start the opener" test -f "$opener_limits"
[ "$(cat "$opener_limits")" = "unlimited unlimited" ] ||
    fail "the opener the program started got core file limits (hard, soft raised to it) '$(cat "$opener_limits")', not 'unlimited unlimited'"

exit_with_button
crash_program
[ "$crash" = "no core" ] || fail "the program, crashed, $crash"
echo "private-process-test: passed as $(id -un): environment and memory closed, no core, the opener's core file limits $(cat "$opener_limits")"
