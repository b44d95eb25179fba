#!/usr/bin/env bash
# Compiles the game for the web a second time, in another folder, and expects
# the same bytes as the site's: nothing of the build's time or place gets
# into the WebAssembly or its glue.
# Usage: reproducible.sh SOURCE_FOLDER SITE_FOLDER
set -euo pipefail
source=$1
site=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source" -B "$work/again" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/again" >/dev/null
for file in tassula.js tassula.wasm; do
    cmp "$site/$file" "$work/again/web/$file" || { echo "FAIL: a second $file differs" >&2; exit 1; }
done
echo "tassula.js and tassula.wasm come out the same, byte for byte"
