#!/usr/bin/env bash
# Builds Tassula.exe, its MSI and its zip from two copies of the sources
# whose files have different times on disk, as two machines would check
# them out, and expects the same bytes from both; then rebuilds the MSI in
# place with its tools slowed, as a busy machine slows them, and expects the
# same bytes again.
# Usage: reproducible.sh SOURCE_ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {
    cmake -S "$work/$1" -B "$work/$1-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTASSULA_WINDOWS=ON \
        >/dev/null
    cmake --build "$work/$1-build" --parallel "$(nproc)" --target tassula_windows_build >"$work/$1.log" 2>&1 ||
        { tail -n 40 "$work/$1.log" >&2; exit 1; }
}

"$root/scripts/copy-sources" "$work/first"
"$root/scripts/copy-sources" "$work/second"
# One copy as old as a release archive's files, the other as new as a clone.
find "$work/first" -exec touch --no-dereference --date="2001-02-03 04:05:06" {} +
build first
build second
cd "$work/first-build/windows"
packages=(packaging/windows/Tassula-*.msi packaging/windows/Tassula-*.zip)
[ -f "${packages[0]}" ] && [ -f "${packages[1]}" ] || { echo "FAIL: no MSI or no zip: ${packages[*]}" >&2; exit 1; }
for file in win32/Tassula.exe "${packages[@]}"; do
    cmp "$file" "$work/second-build/windows/$file" ||
        { echo "FAIL: the two builds' $(basename "$file") differ" >&2; exit 1; }
done
msi=${packages[0]}
slow=$work/slow-tools
mkdir -p "$slow"
for tool in wixl msibuild; do
    printf '#!/bin/sh\nsleep 1.5\nexec %s "$@"\n' "$(command -v "$tool")" >"$slow/$tool"
    chmod +x "$slow/$tool"
done
touch "$work/first/packaging/windows/make_msi.cmake"
PATH="$slow:$PATH" cmake --build "$work/first-build" --target tassula_windows_build >"$work/rebuild.log" 2>&1 ||
    { tail -n 40 "$work/rebuild.log" >&2; exit 1; }
grep -q "Making the MSI" "$work/rebuild.log" || { echo "FAIL: the MSI was not rebuilt" >&2; exit 1; }
cmp "$msi" "$work/second-build/windows/$msi" ||
    { echo "FAIL: the MSI rebuilt in place by slowed tools differs" >&2; exit 1; }
echo "Tassula.exe, the MSI and the zip come out the same, byte for byte, from two copies;"
echo "the MSI rebuilt in place by slowed tools too"
