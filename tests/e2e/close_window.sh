#!/usr/bin/env bash
# Closing the main window ends the program cleanly (status 0, so no crash and
# no sanitizer report), before the press without reading a picture, and in
# any of a game's eight pauses (the first argument: idle, or 1 to 8).
PHASE=$1 TASSULA=$2 TEST_PICTURES=$3 SEND_CLOSE=$4
source "$(dirname "$0")/lib.sh"

start_x_server
enter_picture_folder

strace -f -qq -e trace=%file -o files.log "$TASSULA" 2>stderr.log &
program=$!
e2e_pids+=($program)
main=$(wait_for_window '^Tassula$' 30) || fail "the window did not appear"

if [ "$PHASE" != idle ]; then
    start_game "$main"
    # Pause 2L-1 begins with the last notice of level L, pause 2L 5 s later.
    level=$(((PHASE + 1) / 2))
    seen=("$main")
    for box in $(seq 1 $((level * 10))); do
        id=$(wait_for_window '^Tassula$' 30 "${seen[@]}") || fail "box $box did not appear"
        seen+=("$id")
        close_with_key "$id" Return
    done
    sleep $((PHASE % 2 == 1 ? 2 : 7))
fi
sleep 0.5
"$SEND_CLOSE" "$main"

status=0
wait "$program" || status=$?
[ $status -eq 0 ] || fail "closing in phase $PHASE ended with status $status: $(cat stderr.log)"
if [ "$PHASE" = idle ] && grep -E '"[^"/]*\.jpg"' files.log; then
    fail "a picture was read before the game began"
fi
echo "closed in phase $PHASE: clean end"
