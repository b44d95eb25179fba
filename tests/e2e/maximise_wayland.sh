#!/usr/bin/env bash
# Nothing maximises the game's fixed-size windows on Wayland, and a maximise
# that a compositor forces on them does not end the program. Under weston
# (inside Xvfb, whose seat xdotool drives; run by desktop_session.sh
# --weston-on-x11), weston's own maximise key (Super+Shift+M) hits the main
# window before the game and the first question box; each goes back to its
# size at once, and then the whole game is played to its end with Enter.
# The program's Wayland protocol log tells what happened to its windows.
TASSULA=$1 TEST_PICTURES=$2
source "$(dirname "$0")/lib.sh"

enter_picture_folder
log=$PWD/wayland.log
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$TASSULA" 2>"$log" &
program=$!
e2e_pids+=($program)

# Waits until the condition (a command) holds, reading the log anew.
wait_until() {
    local what=$1 polls
    shift
    for polls in $(seq 1 600); do
        "$@" && return 0
        kill -0 "$program" 2>/dev/null ||
            fail "the program ended while waiting for $what: $(grep -i 'error' "$log" | tail -n 2)
$(crash_report "$TASSULA" "$program")
the protocol log's end:
$(tail -n 40 "$log")"
        sleep 0.05
    done
    fail "timed out waiting for $what"
}
log_has() { [ "$(grep -cE -- "$1" "$log")" -ge "$2" ]; }
# The n-th window: its xdg_surface and wl_surface ids and the log line that
# made it. The compositor hands out the ids of closed windows again.
window() {
    grep -nE -- '-> xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)' "$log" |
        sed -n "${1}p" | sed -E 's/^([0-9]+):.*xdg_surface@([0-9]+), wl_surface@([0-9]+).*/\2 \3 \1/'
}
# Whether the n-th window has the keyboard, as weston gives a window it maps.
has_keyboard() {
    local surface line
    read -r _ surface line <<<"$(window "$1")"
    [ -n "$line" ] && awk -v from="$line" -v s="wl_surface@$surface," \
        'NR > from && /wl_keyboard@[0-9]+\.enter\(/ && index($0, s) { found = 1 } END { exit !found }' "$log"
}
# The size a window last gave the compositor, by its xdg_surface id.
last_geometry() {
    grep -oE -- "-> xdg_surface@$1\.set_window_geometry\([0-9, ]+\)" "$log" | tail -n 1 | grep -oE '\([0-9, ]+\)'
}
is_back() { [ "$(last_geometry "$1")" = "$2" ]; }
# Presses weston's maximise key on the window with the keyboard, the n-th to
# be maximised, and expects it back at its own size after the restore it
# asks for at once.
maximise() {
    local surface=$1 number=$2 before
    before=$(last_geometry "$surface")
    xdotool key super+shift+m
    wait_until "maximise $number" log_has 'xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+, array\[8\]\)' "$number"
    wait_until "the restore after maximise $number" log_has '-> xdg_toplevel@[0-9]+\.unset_maximized\(\)' "$number"
    wait_until "window $surface back at $before" is_back "$surface" "$before"
}

xdotool windowfocus --sync "$E2E_WESTON_WINDOW"
xdotool mousemove --window "$E2E_WESTON_WINDOW" 1020 760
wait_until "the main window" has_keyboard 1
read -r main _ _ <<<"$(window 1)"
[ "$(last_geometry "$main")" = "(0, 0, 510, 481)" ] || fail "the main window is $(last_geometry "$main")"
maximise "$main" 1

xdotool key space
for box in $(seq 1 40); do
    wait_until "box $box" has_keyboard $((box + 1))
    if [ "$box" -eq 1 ]; then
        read -r surface _ _ <<<"$(window 2)"
        maximise "$surface" 2
    fi
    xdotool key Return
done

status=0
for _ in $(seq 1 600); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
done
wait "$program" || status=$?
[ $status -eq 0 ] || fail "the program ended with status $status: $(grep -iE 'error' "$log" | tail -n 2)"
[ "$(last_geometry "$main")" = "(0, 0, 510, 481)" ] || fail "the main window ended at $(last_geometry "$main")"
echo "maximised twice on Wayland: restored at once each time, whole game played, clean end"
