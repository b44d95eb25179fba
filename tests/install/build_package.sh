#!/usr/bin/env bash
# Builds the Debian package twice, each time from a fresh copy of the
# sources in a folder of its own, and expects the two to be the same to the
# byte; leaves the package in the folder given, for the tests after it.
set -euo pipefail
root=$1 out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out" "$out.again"
"$root/scripts/package" "$out" >/dev/null
"$root/scripts/package" "$out.again" >/dev/null
package=$(ls "$out"/tassula_*.deb)
cmp "$package" "$out.again/$(basename "$package")" ||
    fail "two builds of the same sources gave different packages"
rm -rf "$out.again"
echo "$(basename "$package"): two builds, byte for byte the same"
