# Helpers for the tests that drive the real program with xdotool, run in a
# desktop session of their own (desktop_session.sh). Source it; it stops
# what it started when the test exits.

set -euo pipefail

e2e_pids=()
e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # A core the program left is kept where E2E_CORE_DIR says, if it says.
    if [ -n "${e2e_folder:-}" ] && [ -n "${E2E_CORE_DIR:-}" ]; then
        find "$e2e_folder" -maxdepth 1 -name 'core*' -exec mv -t "$E2E_CORE_DIR" --backup=numbered {} +
    fi
    if [ -n "${e2e_folder:-}" ] && [ -z "${e2e_keep:-}" ]; then rm -rf "$e2e_folder"; fi
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to the given seconds for a visible window whose title matches the
# pattern and is none of the ids that follow; prints its id.
wait_for_window() {
    local pattern=$1 seconds=$2
    shift 2
    local deadline id known
    deadline=$(awk -v now="$(date +%s.%N)" -v s="$seconds" 'BEGIN { printf "%.3f", now + s }')
    while awk -v now="$(date +%s.%N)" -v d="$deadline" 'BEGIN { exit !(now <= d) }'; do
        for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
            known=no
            for other in "$@"; do
                [ "$id" = "$other" ] && known=yes
            done
            if [ $known = no ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    return 1
}

is_visible() {
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"
}

# Gives a window the keyboard focus, then types a key into it through the
# XTEST extension, as a keyboard would. Qt hands a key to whichever of its
# windows has the focus, so the focus is set first; there is no window
# manager to set it.
type_key() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key "$2"
}

# Types a key into a box until the box is gone; a repeat comes only after the
# box has had ample time to take the key before, lest it answer the next box.
# last_send holds the time of the last key typed, as seconds since the epoch.
close_with_key() {
    local id=$1 key=$2 tries polls
    for tries in $(seq 1 5); do
        last_send=$(date +%s.%N)
        type_key "$id" "$key"
        for polls in $(seq 1 50); do
            is_visible "$id" || return 0
            sleep 0.1
        done
    done
    fail "window $id did not take $key"
}

# Presses the main window's button with Space; the first box must follow.
start_game() {
    type_key "$1" space
    wait_for_window '^Tassula$' 20 "$1" >/dev/null || fail "the button did not start the game"
}

# Starts the program under a trace of its file system calls (files.log, its
# errors in stderr.log) and waits for its window. The tracer runs detached,
# so the program stays this shell's own child: its process id and exit
# status are the program's. Sets program, main and seen, the list of
# windows met so far.
launch_program() {
    trace=$PWD/files.log
    strace -D -f -q -e trace=%file -o "$trace" "$TASSULA" 2>stderr.log &
    program=$!
    e2e_pids+=($program)
    main=$(wait_for_window '^Tassula$' 30) ||
        fail "the window did not appear; the program $(kill -0 "$program" 2>/dev/null && echo runs || echo ended): $(cat stderr.log)"
    seen=("$main")
}

# Waits for the program to end; sets status to its exit status and ended to
# the time it was seen to end, as seconds since the epoch. Then waits for the
# tracer to finish writing files.log.
wait_for_program() {
    local tries
    status=0
    wait "$program" || status=$?
    ended=$(date +%s.%N)
    for tries in $(seq 1 600); do
        pgrep -f -- "-o $trace " >/dev/null || break
        sleep 0.1
    done
    pgrep -f -- "-o $trace " >/dev/null && fail "the tracer was still running a minute after the program ended"
    # strace pads a process id to five places.
    grep -qE "^$program +\+\+\+ " files.log || fail "the trace did not record the end: $(tail -n 3 files.log)"
}

# Waits for the next box of the game, the given one in order; sets box_id.
next_box() {
    local box=$1
    if ! box_id=$(wait_for_window '^Tassula$' 30 "${seen[@]}"); then
        kill -0 "$program" 2>/dev/null || { wait "$program" || fail "box $box did not appear: the program ended with status $?"; }
        fail "box $box did not appear"
    fi
    seen+=("$box_id")
}

# Waits for the next box of the game, the given one in order, and closes it
# with Enter.
answer_next_box() {
    next_box "$1"
    close_with_key "$box_id" Return
}

# Asks a box to close as the title bar's close button does, and waits until
# it is gone.
close_with_request() {
    local polls
    "$SEND_CLOSE" "$1" || fail "could not send the close request"
    for polls in $(seq 1 50); do
        is_visible "$1" || return 0
        sleep 0.1
    done
    fail "window $1 did not close on request"
}

# Types Escape into a question box and asks it to close: it must stay open,
# unanswered, for the second that follows.
refuses_to_close() {
    local polls
    type_key "$1" Escape
    "$SEND_CLOSE" "$1" || fail "could not send the close request"
    for polls in $(seq 1 10); do
        is_visible "$1" || fail "the question box closed on Escape or a close request"
        sleep 0.1
    done
}

# Makes a folder of test pictures and enters it.
enter_picture_folder() {
    e2e_folder=$(mktemp -d)
    e2e_keep=${E2E_KEEP:-}
    "$TEST_PICTURES" "$e2e_folder"
    cd "$e2e_folder"
    # A program that crashes leaves its core here, where the kernel's usual
    # pattern puts it, for crash_report.
    ulimit -c unlimited
}

# How the program (its path, then its process id) ended, once it has: its
# status, and after a crash the stack of every thread from its core, when the
# kernel wrote one into the picture folder.
crash_report() {
    local status=0 core
    wait "$2" || status=$?
    echo "status $status"
    [ $status -gt 128 ] || return 0
    core=$(find . -maxdepth 1 -name 'core*' -print -quit)
    if [ -n "$core" ] && command -v gdb >/dev/null; then
        gdb -q -batch -ex 'thread apply all bt 30' "$1" "$core" 2>&1 | grep -E '^(Thread|#)' | head -n 150
    else
        echo "no core file (the kernel's core pattern: $(cat /proc/sys/kernel/core_pattern))"
    fi
}

# After the package's purge: fails if it is still installed, or if any file
# it had installed (the lines of dpkg -L, given) or its pictures' folder is
# left.
expect_purged() {
    local path
    if dpkg-query -W -f='${Status}' tassula 2>/dev/null | grep -q installed; then
        fail "the package is still installed"
    fi
    while IFS= read -r path; do
        if [ -f "$path" ] || [ -L "$path" ]; then
            fail "$path is left after the purge"
        fi
    done <<<"$1"
    [ ! -e /usr/share/tassula ] || fail "/usr/share/tassula is left after the purge"
}
