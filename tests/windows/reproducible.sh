#!/usr/bin/env bash
# Builds Tassula.exe, its MSI and its zip from two copies of the sources
# whose files have different times on disk, as two machines would check
# them out, and expects the same bytes from both.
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
echo "Tassula.exe, the MSI and the zip come out the same, byte for byte, from two copies"
