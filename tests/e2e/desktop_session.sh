#!/usr/bin/env bash
# Runs a command as a desktop would run it, in a session of its own: a
# private runtime folder, a private D-Bus session bus (which can start the
# accessibility bus on demand) and an X server, all gone when the command
# ends. Exits with the command's status.
# Usage: desktop_session.sh COMMAND [ARGUMENT...]
set -euo pipefail

if [ -z "${E2E_IN_SESSION:-}" ]; then
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime E2E_IN_SESSION=1
    # Whatever bus the caller has is not the session's.
    unset DBUS_SESSION_BUS_ADDRESS
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit $status
fi
unset E2E_IN_SESSION

# Xvfb picks a display number no other server holds and writes it to fd 3.
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$numberFile"' EXIT
for _ in $(seq 1 100); do
    [ -s "$numberFile" ] && break
    kill -0 $xvfb 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$numberFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$numberFile")"
"$@"
