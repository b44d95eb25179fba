#!/usr/bin/env bash
# Closing the main window ends the program cleanly (status 0, so no crash and
# no sanitizer report), before the press without reading a picture, and in
# any of a game's eight pauses (the first argument: idle, or 1 to 8).
PHASE=$1 TASSULA=$2 TEST_PICTURES=$3 SEND_CLOSE=$4
source "$(dirname "$0")/lib.sh"

enter_picture_folder

launch_program

if [ "$PHASE" != idle ]; then
    start_game "$main"
    # Pause 2L-1 begins with the last notice of level L, pause 2L 5 s later.
    level=$(((PHASE + 1) / 2))
    for box in $(seq 1 $((level * 10))); do
        answer_next_box "$box"
    done
    # Well inside the pause: a close that came once the next box had opened
    # would be refused, the window being blocked by the box.
    sleep $((PHASE % 2 == 1 ? 2 : 6))
fi
sleep 0.5
"$SEND_CLOSE" "$main"

for _ in $(seq 1 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the program was still running 10 seconds after the close request"
wait_for_program
[ $status -eq 0 ] || fail "closing in phase $PHASE ended with status $status: $(cat stderr.log)"
if [ "$PHASE" = idle ] && grep -E '"[^"/]*\.jpg"' files.log; then
    fail "a picture was read before the game began"
fi
echo "closed in phase $PHASE: clean end"
