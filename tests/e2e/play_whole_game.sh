#!/usr/bin/env bash
# Plays a whole game on the real program with real keys, as the game's
# account of Yes to every question has it: presses the button, answers every
# question with Enter and closes the notices with Enter, Escape or a close
# request, while random input hits the window in every pause. Escape and a close request leave a question open, and the
# pictures read show that neither answered it. Then expects the
# program to end by itself with status 0, no sooner than ten seconds after
# the last notice, with no second game started; and, from a trace of its file
# system calls, that it wrote no file and read exactly the pictures of the
# game, in order.
TASSULA=$1 TEST_PICTURES=$2 SEND_CLOSE=$3 ACCOUNT=$4
source "$(dirname "$0")/lib.sh"
account() { python3 "$(dirname "$0")/../account/game_account.py" "$ACCOUNT" "$1"; }
boxes=$(account boxes)
pausesAfter=" $(account pauses) "

enter_picture_folder

launch_program
start_game "$main"

# Clicks on the button and the picture, keys, moves, and hiding and showing
# the window as minimising and restoring do; for about six seconds, well
# inside the ten of the two pauses that follow a level, so that no key can
# reach the next box.
disturb() {
    local until=$((SECONDS + 6))
    while [ $SECONDS -lt $until ]; do
        case $((RANDOM % 6)) in
            0) xdotool mousemove --window "$main" $((20 + RANDOM % 460)) $((10 + RANDOM % 40)) click 1 ;;
            1) xdotool mousemove --window "$main" $((20 + RANDOM % 460)) $((70 + RANDOM % 360)) click 1 ;;
            2) type_key "$main" "$(printf '%s\n' space Return a Escape Tab | shuf -n 1)" ;;
            3) xdotool windowmove "$main" $((RANDOM % 300)) $((RANDOM % 200)) ;;
            4) xdotool windowunmap --sync "$main"; sleep 0.2; xdotool windowmap --sync "$main" ;;
            5) sleep 0.3 ;;
        esac 2>/dev/null || true
    done
    xdotool windowmap --sync "$main" 2>/dev/null || true
}

for box in $(seq 1 "$boxes"); do
    next_box "$box"
    case $box in
        1 | 13) refuses_to_close "$box_id"; close_with_key "$box_id" Return ;;
        2 | 24) close_with_key "$box_id" Escape ;;
        4 | 36) close_with_request "$box_id" ;;
        *) close_with_key "$box_id" Return ;;
    esac
    if [[ $pausesAfter == *" $box "* ]] && [ "$box" -lt "$boxes" ]; then
        disturb
    fi
done
lastClosed=$last_send
disturb

if wait_for_window '^Tassula$' 3 "${seen[@]}" >/dev/null; then
    fail "a box appeared after the last notice: a second game?"
fi
wait_for_program
[ $status -eq 0 ] || fail "the program ended with status $status: $(cat stderr.log)"
awk -v a="$lastClosed" -v b="$ended" 'BEGIN { exit !(b - a >= 10) }' ||
    fail "the program ended less than 10 seconds after the last notice"

# Nothing written: no file opened for writing (but the null device), created,
# removed or renamed.
if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC' files.log | grep -vE '"/dev/null"'; then
    fail "the program opened a file for writing"
fi
if grep -E '^[0-9]+ +(mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|creat|truncate|link|linkat|symlink|symlinkat)\(' files.log |
    grep -v ' = -1 '; then
    fail "the program changed the file system"
fi
expected=$(account pictures)
opened=$(grep -oE 'open(at)?\(AT_FDCWD, "[^"/]*\.jpg"' files.log | sed -E 's/.*"(.*)\.jpg"/\1/; s/\\303\\265/õ/g' | tr '\n' ' ')
[ "$opened" = "$expected " ] || fail "pictures read: $opened"
echo "whole game played: $boxes boxes, random input in the pauses, clean end, no file written"
