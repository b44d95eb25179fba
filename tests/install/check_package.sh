#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and depends on.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
package=$(ls "$out"/*.deb)
contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for file in ./usr/bin/tassula ./usr/share/tassula/pictures/0.jpg ./usr/share/tassula/pictures/6õv.jpg \
    ./usr/share/applications/fi.tassula.Tassula.desktop ./usr/share/metainfo/fi.tassula.Tassula.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fi.tassula.Tassula.png; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
[ "$(grep -c '/pictures/.*\.jpg$' <<<"$contents")" -eq 17 ] || fail "the package does not hold 17 pictures"

depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-liberation2 qt6-translations-l10n; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "$package" Version)" = "1.0.0.0" ] || fail "the package has another version"

mkdir "$out/tree"
dpkg-deb --extract "$package" "$out/tree"
grep -qx "Path=/usr/share/tassula/pictures" "$out/tree/usr/share/applications/fi.tassula.Tassula.desktop" ||
    fail "the packaged desktop entry does not start in the packaged pictures folder"
echo "package $(basename "$package") complete"
