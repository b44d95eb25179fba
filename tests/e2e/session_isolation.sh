#!/usr/bin/env bash
# Desktop sessions run side by side without disturbing each other or the
# machine: a session sees no process outside it (so a screen reader that ends
# every other of its user's, as orca --replace does, ends none outside),
# reaches no port outside it, and nothing it started outlives it.
# Usage: session_isolation.sh
set -euo pipefail
session=$(dirname "$0")/desktop_session.sh
scratch=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An Orca of the same user outside, by the name pgrep and pkill look for.
cp /bin/sleep "$scratch/orca"
"$scratch/orca" 600 &
pids+=($!)
outsideOrca=$!
# A server on the machine's loopback.
python3 -c 'import socket, sys
server = socket.create_server(("127.0.0.1", 0))
print(server.getsockname()[1], flush=True)
while True:
    server.accept()[0].close()' >"$scratch/port" &
pids+=($!)
for _ in $(seq 1 100); do
    [ -s "$scratch/port" ] && break
    sleep 0.05
done
port=$(cat "$scratch/port")
[ -n "$port" ] || fail "the outside server did not start"
python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 5)' "$port" ||
    fail "the outside server takes no connection even from outside"

cp /bin/sleep "$scratch/left-running"
# shellcheck disable=SC2016
"$session" bash -c '
    if pgrep -x orca >/dev/null; then echo "FAIL: the session sees an Orca outside it" >&2; exit 1; fi
    pkill -KILL -x orca || true
    if python3 -c "import socket, sys; socket.create_connection((\"127.0.0.1\", int(sys.argv[1])), 5)" "$1" 2>/dev/null; then
        echo "FAIL: the session reached a port outside it" >&2; exit 1
    fi
    setsid "$2" 600 </dev/null >/dev/null 2>&1 &
    ' _ "$port" "$scratch/left-running"

kill -0 "$outsideOrca" 2>/dev/null || fail "the session ended an Orca outside it"
for _ in $(seq 1 50); do
    pgrep -f "^$scratch/left-running" >/dev/null || break
    sleep 0.1
done
if pgrep -f "^$scratch/left-running" >/dev/null; then
    fail "a process the session started outlived it"
fi
echo "a session sees no process and no port outside it, and leaves nothing running"
