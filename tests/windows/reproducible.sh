#!/usr/bin/env bash
# Builds the MSI and the zip a second time and expects the same bytes as the
# first build's.
# Usage: reproducible.sh WINDOWS_BUILD_FOLDER
set -euo pipefail
build=$1
packages=$build/packaging/windows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$packages"/Tassula-*.msi "$packages"/Tassula-*.zip "$work/"
rm "$packages"/Tassula-*.msi "$packages"/Tassula-*.zip
cmake --build "$build" --target tassula_windows_packages >/dev/null
for first in "$work"/Tassula-*; do
    cmp "$first" "$packages/$(basename "$first")" || { echo "FAIL: a second $(basename "$first") differs" >&2; exit 1; }
done
echo "the MSI and the zip come out the same, byte for byte"
