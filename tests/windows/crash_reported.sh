#!/usr/bin/env bash
# A Windows program that crashes under Wine in a test's prefix leaves Wine's
# report of the crash: the exception and the backtrace. Its exit status is
# not a sign: Wine 8 ends a crashed process with status 0 about as often as
# with the exception's. Runs in a prefix of its own (in_prefix.sh).
# Usage: crash_reported.sh CRASHING_EXE
set -uo pipefail
report=$(wine "$1" 2>&1)
echo "$report"
for part in "Unhandled exception" "Backtrace:"; do
    grep -q "^$part" <<<"$report" || { echo "the crash left no \"$part\"" >&2; exit 1; }
done
