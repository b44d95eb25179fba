#!/usr/bin/env bash
# Keeps the machine as busy as a developer's full build does: builds the
# Linux program and its tests from nothing, in a scratch folder of its own,
# over and over until it is stopped (SIGTERM or SIGINT). For tests that must
# hold on a loaded machine, and for the soak.
# Prints a line for each build it finishes.
# Usage: busy_build.sh [JOBS]   (JOBS: parallel compilers, 1 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-1}
scratch=$(mktemp -d)
build=
# Each build runs in a process group of its own, so that stopping this
# script stops its compilers too.
stop() {
    [ -z "$build" ] || kill -- "-$build" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
    exit 0
}
trap stop TERM INT
while true; do
    rm -rf "$scratch/build"
    setsid bash -c 'cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
        cmake --build "$2" --parallel "$3" >/dev/null' _ "$root" "$scratch/build" "$jobs" &
    build=$!
    started=$SECONDS
    if wait "$build"; then echo "built in $((SECONDS - started)) s"; fi
    build=
done
