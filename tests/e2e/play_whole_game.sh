#!/usr/bin/env bash
# Plays a whole game on the real program: presses the button, answers all
# twenty questions with Enter and closes all twenty notices the same way,
# then expects the program to end by itself, with status 0, no sooner than
# the last interlude's ten seconds.
TASSULA=$1 TEST_PICTURES=$2
source "$(dirname "$0")/lib.sh"

start_x_server
enter_picture_folder

${TRACE:-} "$TASSULA" 2>stderr.log &
program=$!
e2e_pids+=($program)

main=$(wait_for_window '^Tassula$' 20) || fail "the window did not appear"
start_game "$main"

seen=("$main")
for box in $(seq 1 40); do
    if ! id=$(wait_for_window '^Tassula$' 20 "${seen[@]}"); then
        kill -0 $program 2>/dev/null || { wait $program || fail "box $box did not appear: the program ended with status $?"; }
        fail "box $box did not appear"
    fi
    seen+=("$id")
    close_with_key "$id" Return
done
lastClosed=$last_send

status=0
wait "$program" || status=$?
ended=$(date +%s.%N)
[ $status -eq 0 ] || fail "the program ended with status $status: $(cat stderr.log)"
awk -v a="$lastClosed" -v b="$ended" 'BEGIN { exit !(b - a >= 10) }' ||
    fail "the program ended less than 10 seconds after the last notice"
echo "whole game played: 40 boxes, clean end"
