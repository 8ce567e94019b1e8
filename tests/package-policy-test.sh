#!/usr/bin/env bash
# The Debian package against Debian's policy: lintian, pedantic, must find
# no error and no warning; the package holds the copyright, the changelog
# and a manual page for each of its programs, and its companion makes a
# string with no display.
# Usage: package-policy-test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package-policy-test: $*" >&2
    exit 1
}

command -v lintian >/dev/null || fail "lintian is not installed (run scripts/install-deps)"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
    fail "cpack could not make the package"
deb=$(ls "$work"/out/*.deb)

# lintian refuses nothing for being run as root, but says so on stderr.
report=$(lintian --pedantic --display-info "$deb" 2>/dev/null) ||
    [ -n "$report" ] || fail "lintian did not run"
echo "$report"
complaints=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$complaints" ] || fail "lintian has errors or warnings: $complaints"

root=$work/root
dpkg -x "$deb" "$root"
doc=usr/share/doc/random-string-generator
for file in usr/bin/random-string-generator-cli "$doc/copyright" "$doc/changelog.gz" \
    usr/share/man/man1/random-string-generator.1.gz usr/share/man/man1/random-string-generator-cli.1.gz; do
    [ -s "$root/$file" ] || fail "missing $file"
done
head -n 1 "$root/$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
zcat "$root/usr/share/man/man1/random-string-generator-cli.1.gz" | grep -qF -- '\-\-length' ||
    fail "the companion's manual page does not describe --length"

string=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/random-string-generator-cli" -u -L 12) ||
    fail "the packaged companion failed"
[[ $string =~ ^[A-Z]{11}[Q-Z]$ ]] || fail "the packaged companion made '$string' for -u -L 12"
echo "package-policy-test: passed ($(basename "$deb"))"
