#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a temporary
# root and checks that it holds the program and its desktop files, that every
# shared library the program needs is found, and that the program starts.
# Usage: package-test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package-test: $*" >&2
    exit 1
}

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "no dependency on Qt widgets"
dpkg-deb --field "$deb" Depends | grep -q libsodium || fail "no dependency on libsodium"
dpkg-deb --field "$deb" Depends | grep -q fonts-nanum || fail "no dependency on a Korean font"

root="$work/root"
dpkg -x "$deb" "$root"
for file in \
    usr/bin/random-string-generator \
    usr/share/applications/org.example.RandomStringGenerator.desktop \
    usr/share/metainfo/org.example.RandomStringGenerator.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/random-string-generator.svg \
    usr/share/icons/hicolor/48x48/apps/random-string-generator.png \
    usr/share/icons/hicolor/256x256/apps/random-string-generator.png; do
    [ -s "$root/$file" ] || fail "missing $file"
done
[ -x "$root/usr/bin/random-string-generator" ] || fail "the program is not executable"
grep -qx 'Exec=random-string-generator' "$root/usr/share/applications/org.example.RandomStringGenerator.desktop" ||
    fail "the desktop entry does not start random-string-generator"

missing=$(ldd "$root/usr/bin/random-string-generator" | grep 'not found' || true)
[ -z "$missing" ] || fail "shared libraries not found: $missing"

# It starts and keeps running until stopped.
status=0
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/random-string-generator" || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended early with status $status"
echo "package-test: passed ($(basename "$deb"))"
