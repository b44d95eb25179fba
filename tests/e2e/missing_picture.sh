#!/usr/bin/env bash
# The first answer's picture is missing: the program reports it, names the
# file, ends with a non-zero status once the report is dismissed, and looks
# for no other picture on the way.
TASSULA=$1 TEST_PICTURES=$2
source "$(dirname "$0")/lib.sh"

start_x_server
enter_picture_folder
rm "5õv.jpg"

strace -f -qq -e trace=%file -o files.log "$TASSULA" 2>stderr.log &
program=$!
e2e_pids+=($program)

main=$(wait_for_window '^Tassula$' 20) || fail "the window did not appear"
start_game "$main"
question=$(wait_for_window '^Tassula$' 20 "$main") || fail "the question did not appear"
close_with_key "$question" Return
notice=$(wait_for_window '^Tassula$' 20 "$main" "$question") || fail "the notice did not appear"
close_with_key "$notice" Return
report=$(wait_for_window 'virhe' 20) || fail "no error report appeared"
close_with_key "$report" Return

status=0
wait "$program" || status=$?
[ $status -eq 1 ] || fail "the program ended with status $status, not 1, after a missing picture: $(cat stderr.log)"
grep -q '5õv.jpg' stderr.log || fail "the report does not name the file: $(cat stderr.log)"
grep -q 'ei löydy' stderr.log || fail "the report does not give the reason: $(cat stderr.log)"
grep -qF '"5\303\265v.jpg"' files.log || fail "the trace saw no look-up of the missing picture"
# strace writes the name's bytes beyond ASCII as octal escapes.
if grep -E '"[^"/]*\.jpg"' files.log | grep -vF '"5\303\265v.jpg"'; then
    fail "another picture was looked for after the failure"
fi
echo "missing picture reported, status $status"
