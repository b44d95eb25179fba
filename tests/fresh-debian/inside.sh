#!/usr/bin/env bash
# The steps fresh_debian.sh runs inside a minimal Debian 12, as root with no
# locale, no display and no bus of the host's:
#   play FOLDER     with only git, xvfb and xdotool installed by hand, the
#                   README's play command in the clone in FOLDER builds and
#                   shows the window, without a word about a runtime folder;
#                   then the package is built into FOLDER/package
#   install DEB     the package installs, and its command, typed in a home
#                   folder, plays the first question in a proportional face;
#                   then it purges and leaves nothing behind; the first
#                   question's box is kept in /root/first-question.xwd
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
step=$1
argument=$2
export DEBIAN_FRONTEND=noninteractive

apt-get update -qq
apt-get install -y -qq --no-install-recommends git xvfb xdotool procps strace x11-apps >/dev/null
# No reset when the last client leaves, which would turn away the next one.
Xvfb :1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
export DISPLAY=:1
source "$here/../e2e/lib.sh"
e2e_pids+=($!)

case $step in
play)
    "$argument/scripts/play" >/tmp/play.log 2>&1 &
    program=$!
    e2e_pids+=($program)
    # The first build installs and compiles everything.
    main=$(wait_for_window '^Tassula$' 1200) || fail "the window did not appear: $(tail -n 20 /tmp/play.log)"
    seen=("$main")
    start_game "$main"
    grep -q XDG_RUNTIME_DIR /tmp/play.log && fail "the play command warned of a runtime folder: $(cat /tmp/play.log)"
    echo "scripts/play built and showed the window; the button starts the game"
    pkill -x tassula
    "$argument/scripts/package" "$argument/package" >/dev/null || fail "scripts/package failed"
    ;;
install)
    apt-get install -y -qq --no-install-recommends "$argument" >/dev/null || fail "the package did not install"
    installed=$(dpkg -L tassula)
    cd "$(mktemp -d)"
    # As a user's login session has it.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    # Which font files the program opens is which faces it draws in.
    PATH=$PATH:/usr/games strace -f -qq -e trace=openat -e signal=none -o /tmp/opened.log tassula &
    program=$!
    e2e_pids+=($program)
    main=$(wait_for_window '^Tassula$' 60) || fail "the window did not appear"
    seen=("$main")
    start_game "$main"
    next_box 1
    # A box just mapped may not be drawn yet: a blank one compresses to
    # almost nothing.
    for _ in $(seq 1 50); do
        xwd -id "$box_id" -silent >/root/first-question.xwd
        [ "$(gzip -c /root/first-question.xwd | wc -c)" -gt 4000 ] && break
        sleep 0.1
    done
    close_with_key "$box_id" Return
    answer_next_box 2
    if wait_for_window 'virhe' 2 >/dev/null; then
        fail "the installed game could not show its picture"
    fi
    next_box 3
    fonts=$(grep -oE '"[^"]+\.(ttf|otf|pfb)"' /tmp/opened.log | sort -u | tr -d '"')
    echo "the program opened these fonts:" $fonts
    grep -q '/DejaVuSans\.ttf$' <<<"$fonts" || fail "the boxes are not drawn in DejaVu Sans"
    grep -qi 'mono' <<<"$fonts" && fail "the program draws in a fixed-pitch face"
    pkill -x tassula
    wait "$program" || true
    apt-get purge -y -qq tassula >/dev/null
    expect_purged "$installed"
    echo "installed, first question played from a home folder in a proportional face, purged"
    ;;
*)
    fail "no step $step"
    ;;
esac
