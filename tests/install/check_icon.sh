#!/usr/bin/env bash
# The icon file holds exactly the three old-style images; the Windows
# resource script that carries it and the version information compiles.
set -euo pipefail
icon=$1 script=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected="--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2
--icon --index=2 --width=32 --height=32 --bit-depth=4 --palette-size=16
--icon --index=3 --width=16 --height=16 --bit-depth=4 --palette-size=16"
[ "$(icotool --list "$icon")" = "$expected" ] || fail "unexpected images: $(icotool --list "$icon")"

x86_64-w64-mingw32-windres --preprocessor=cpp --input="$script" --output="$work/tassula.res" --output-format=res
strings --encoding=l "$work/tassula.res" | grep -qx "Tassula.exe" || fail "the resource lacks OriginalFilename"
strings --encoding=l "$work/tassula.res" | grep -qx "1.00" || fail "the resource lacks the version text"
echo "icon and Windows resources in order"
