#!/usr/bin/env bash
# A Windows program that crashes under Wine in a test's prefix ends with a
# failing status and leaves Wine's report of the crash: the exception and
# the backtrace. Runs in a prefix of its own (in_prefix.sh).
# Usage: crash_reported.sh CRASHING_EXE
set -uo pipefail
report=$(wine "$1" 2>&1)
status=$?
echo "$report"
[ $status -ne 0 ] || { echo "the crash ended with status 0" >&2; exit 1; }
for part in "Unhandled exception" "Backtrace:"; do
    grep -q "^$part" <<<"$report" || { echo "the crash left no \"$part\"" >&2; exit 1; }
done
