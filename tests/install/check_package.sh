#!/usr/bin/env bash
# Checks the Debian package: Debian's lintian finds nothing to warn of, and
# the package holds the program where its section says, its pictures, its
# desktop integration, its documents, and the right relations.
set -euo pipefail
package=$(ls "$1"/tassula_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

lintian --display-info --pedantic "$package" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -E '^[EWIP]: ' "$work/lintian.log"; then
    fail "lintian has remarks"
fi

contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in ./usr/games/tassula ./usr/libexec/tassula/tassula ./usr/share/tassula/pictures/0.jpg ./usr/share/tassula/pictures/6õv.jpg \
    ./usr/share/applications/fi.tassula.Tassula.desktop ./usr/share/metainfo/fi.tassula.Tassula.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fi.tassula.Tassula.png \
    ./usr/share/icons/hicolor/scalable/apps/fi.tassula.Tassula.svg \
    ./usr/share/man/man6/tassula.6.gz ./usr/share/doc/tassula/copyright ./usr/share/doc/tassula/changelog.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
[ "$(grep -c '/pictures/.*\.jpg$' <<<"$contents")" -eq 17 ] || fail "the package does not hold 17 pictures"

field() { dpkg-deb --field "$package" "$1"; }
for needed in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-dejavu-core fonts-liberation2 qt6-translations-l10n; do
    grep -q "$needed" <<<"$(field Depends)" || fail "the package does not depend on $needed: $(field Depends)"
done
grep -q qt6-wayland <<<"$(field Recommends)" || fail "the package does not recommend qt6-wayland"
[ "$(field Section)" = games ] || fail "the package is in section $(field Section)"
[ "$(field Version)" = "1.0.0.0" ] || fail "the package has another version"

mkdir "$work/tree"
dpkg-deb --extract "$package" "$work/tree"
desktop="$work/tree/usr/share/applications/fi.tassula.Tassula.desktop"
grep -qx "Path=/usr/share/tassula/pictures" "$desktop" ||
    fail "the packaged desktop entry does not start in the packaged pictures folder"
grep -qx "Exec=/usr/games/tassula" "$desktop" || fail "the packaged desktop entry starts another program"
desktop-file-validate "$desktop" || fail "the packaged desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$work/tree/usr/share/metainfo/fi.tassula.Tassula.metainfo.xml" ||
    fail "the packaged metainfo does not validate"
file "$work/tree/usr/libexec/tassula/tassula" | grep -q ', stripped' || fail "the program is not stripped"
echo "package $(basename "$package"): lintian clean, complete"
