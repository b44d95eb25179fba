#!/usr/bin/env bash
# The picture that answering Yes to the first question brings (from the
# game's account) is bad in one way (the first argument): the program shows the error report within 2 seconds, naming the
# file and the reason, ends with status 1 once it is dismissed, stays under
# 200 MB of memory, and looks for no other picture on the way.
KIND=$1 TASSULA=$2 TEST_PICTURES=$3 ACCOUNT=$4
source "$(dirname "$0")/lib.sh"

enter_picture_folder
bad=$(python3 "$(dirname "$0")/../account/game_account.py" "$ACCOUNT" pictures | cut -d' ' -f1).jpg
# The name as strace writes it: its bytes beyond ASCII as octal escapes.
traced=$(python3 -c 'import sys; print("".join(c if c.isascii() else "".join("\\%03o" % b for b in c.encode()) for c in sys.argv[1]))' "$bad")
case $KIND in
    missing) rm "$bad"; reason="ei löydy" ;;
    empty) : >"$bad"; reason="JPEG" ;;
    truncated) head -c $(($(stat -c %s "0.jpg") / 2)) "0.jpg" >"$bad"; reason="JPEG" ;;
    random) head -c 65536 /dev/urandom >"$bad"; reason="JPEG" ;;
    folder) rm "$bad"; mkdir "$bad"; reason="tavallinen tiedosto" ;;
    fifo) rm "$bad"; mkfifo "$bad"; reason="tavallinen tiedosto" ;;
    devzero) rm "$bad"; ln -s /dev/zero "$bad"; reason="tavallinen tiedosto" ;;
    bomb60000) "$TEST_PICTURES" --claim 60000 60000 "$bad"; reason="liian suuri" ;;
    bomb5000) "$TEST_PICTURES" --claim 5000 5000 "$bad"; reason="liian suuri" ;;
    png) "$TEST_PICTURES" --png "$bad"; reason="JPEG" ;;
    scans) "$TEST_PICTURES" --scans "$bad"; reason="liian monta pyyhkäisyä" ;;
    arithmetic) "$TEST_PICTURES" --arithmetic "$bad"; reason="aritmeettinen koodaus" ;;
    *) fail "unknown kind $KIND" ;;
esac

launch_program
start_game "$main"
question=$(wait_for_window '^Tassula$' 20 "$main") || fail "the question did not appear"
close_with_key "$question" Return
notice=$(wait_for_window '^Tassula$' 20 "$main" "$question") || fail "the notice did not appear"
close_with_key "$notice" Return
closed=$last_send
report=$(wait_for_window 'virhe' 20) || fail "no error report appeared"
reported=$(date +%s.%N)
# The decoding is over once the report is up: this is the peak.
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program/status")
awk -v a="$closed" -v b="$reported" 'BEGIN { exit !(b - a <= 2) }' || fail "the report took over 2 seconds"
close_with_key "$report" Return
dismissed=$last_send

wait_for_program
[ $status -eq 1 ] || fail "the program ended with status $status, not 1: $(cat stderr.log)"
awk -v a="$dismissed" -v b="$ended" 'BEGIN { exit !(b - a <= 2) }' || fail "the program took over 2 seconds to end"
grep -q "$bad" stderr.log || fail "the report does not name the file: $(cat stderr.log)"
grep -q "$reason" stderr.log || fail "the report does not give the reason '$reason': $(cat stderr.log)"
[ "$peak" -lt 204800 ] || fail "peak memory ${peak} kB"
grep -qF "\"$traced\"" files.log || fail "the trace saw no look-up of the bad picture"
if grep -E '"[^"/]*\.jpg"' files.log | grep -vF "\"$traced\""; then
    fail "another picture was looked for after the failure"
fi
echo "$KIND: reported, status 1, peak ${peak} kB"
