#!/usr/bin/env bash
# Runs a command in a Wine prefix of its own, a copy of the given template,
# gone with its Wine server when the command ends; exits with the command's
# status. Runs in a desktop session of its own (desktop_session.sh).
# Usage: in_prefix.sh TEMPLATE COMMAND [ARGUMENT...]
set -euo pipefail
template=$1
shift
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
cp -a "$template/." "$WINEPREFIX/"
status=0
"$@" || status=$?
exit $status
