#!/usr/bin/env bash
# ShellCheck over every shell script in the repository, tracked or new, found
# by name or first line as shfmt finds them, so that a script added later is
# checked too. Its settings are in .shellcheckrc.
# Usage: shellcheck-test.sh SOURCE_DIR
set -euo pipefail

fail() {
    echo "shellcheck-test: $*" >&2
    exit 1
}

cd "$1"
for tool in shellcheck shfmt git; do
    command -v "$tool" >/dev/null || fail "set-up: $tool is not installed (run scripts/install-deps)"
done
files=$(git ls-files --cached --others --exclude-standard) ||
    fail "set-up: $1 is not a git checkout, so its scripts cannot be listed"
scripts=()
while IFS= read -r file; do
    [ ! -f "$file" ] || scripts+=("$file")
done <<<"$files"
mapfile -t scripts < <(shfmt -f "${scripts[@]}")
# The session helpers, sourced and without a first line of their own, must
# be among them, or the listing has gone wrong.
printf '%s\n' "${scripts[@]}" | grep -qx tests/x11-session.sh ||
    fail "set-up: the listing missed tests/x11-session.sh; it found: ${scripts[*]}"
shellcheck "${scripts[@]}" || fail "ShellCheck's findings above, in ${#scripts[@]} scripts"
echo "shellcheck-test: passed (${#scripts[@]} scripts)"
