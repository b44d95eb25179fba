#!/usr/bin/env bash
# Installs the built project into a temporary prefix and checks the layout a
# desktop expects, with the freedesktop validators (no network).
set -euo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/games/tassula" ] || fail "no command in games"
[ -x "$prefix/libexec/tassula/tassula" ] || fail "no program in libexec"
[ -f "$prefix/share/man/man6/tassula.6" ] || fail "no manual page"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
pictures="$prefix/share/tassula/pictures"
count=$(find "$pictures" -name '*.jpg' | wc -l)
[ "$count" -eq 17 ] || fail "$count pictures installed, not 17"
[ -f "$pictures/1õv.jpg" ] || fail "1õv.jpg is missing from the pictures"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx "Path=$pictures" "$desktop" || fail "the desktop entry does not start in the pictures folder"
grep -qx "Exec=$prefix/games/tassula" "$desktop" || fail "the desktop entry does not start the installed program"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qxF "cd '$pictures' || exit 1" "$prefix/games/tassula" || fail "the command does not change to the pictures folder"
grep -qxF "exec '$prefix/libexec/tassula/tassula' \"\$@\"" "$prefix/games/tassula" ||
    fail "the command does not start the installed program"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo does not validate"

for size in 16 24 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon"
done
echo "install tree complete and valid"
