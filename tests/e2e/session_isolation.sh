#!/usr/bin/env bash
# Desktop sessions run side by side without disturbing each other or the
# machine: a session sees no process outside it (so a screen reader that ends
# every other of its user's, as orca --replace does, ends none outside),
# reaches no port outside it, and nothing it started outlives it. Where the
# machine allows no namespaces, sessions share it: then nothing a session
# started outlives it either, and sessions that ask to run alone do.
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

# A process that the session leaves running, in a process group and a
# session of its own, as a daemon leaves itself.
cp /bin/sleep "$scratch/left-running"
check_nothing_left() {
    for _ in $(seq 1 50); do
        pgrep -f "^$scratch/left-running" >/dev/null || return 0
        sleep 0.1
    done
    fail "a process the session started outlived it"
}

if [ "$("$session" --isolation)" = shared ]; then
    # Two sessions that ask to run alone, started together, each writing
    # when it began and ended.
    for each in 1 2; do
        # shellcheck disable=SC2016
        "$session" --alone bash -c 'date +%s.%N >"$1.begun"; sleep 1; date +%s.%N >"$1.ended"
            setsid "$2" 600 </dev/null >/dev/null 2>&1 &' _ "$scratch/$each" "$scratch/left-running" &
        pids+=($!)
    done
    wait "${pids[@]}" || fail "a shared session failed"
    read -r first <"$scratch/1.begun"
    read -r second <"$scratch/2.begun"
    if [ "${first%.*}${first#*.}" -lt "${second%.*}${second#*.}" ]; then
        earlier=1 later=2
    else
        earlier=2 later=1
    fi
    read -r ended <"$scratch/$earlier.ended"
    read -r begun <"$scratch/$later.begun"
    [ "${ended%.*}${ended#*.}" -le "${begun%.*}${begun#*.}" ] || fail "two sessions asked to run alone ran together"
    check_nothing_left
    echo "sessions share the machine: those asked to run alone ran one after the other, and none left anything running"
    exit 0
fi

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
check_nothing_left
echo "a session sees no process and no port outside it, and leaves nothing running"
