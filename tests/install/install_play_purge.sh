#!/usr/bin/env bash
# Installs the Debian package with apt-get, starts the game from its menu
# entry as a desktop does (gio launch), sees its window (of the class the
# entry names for docks to match), starts the game and answers the first
# question, whose picture comes from the folder the entry starts it in; does
# the same with the command typed in a home folder; then purges the package
# and expects nothing of it left.
# Runs in a desktop session of its own (desktop_session.sh); needs root.
set -euo pipefail
package=$(ls "$1"/tassula_*.deb)
source "$(dirname "$0")/../e2e/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' tassula 2>/dev/null | grep -q installed; then
    fail "tassula is installed already; purge it before this test"
fi
purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tassula >/dev/null 2>&1 || true; }
trap 'e2e_cleanup; purge' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null ||
    fail "apt-get could not install the package"
installed=$(dpkg -L tassula)

# Starts the game, answers its first question and waits for the second; the
# answer's picture is read from the working directory, so a report would
# name it if the folder were wrong. Sets program and mainWindow.
play_first_question() {
    local how=$1 main
    main=$(wait_for_window '^Tassula$' 30) || fail "the window did not appear ($how)"
    program=$(pgrep -xf /usr/libexec/tassula/tassula) || fail "no process runs the installed program ($how)"
    [ "$(readlink "/proc/$program/cwd")" = /usr/share/tassula/pictures ] ||
        fail "the program runs in $(readlink "/proc/$program/cwd"), not in its pictures' folder ($how)"
    seen=("$main")
    start_game "$main"
    for box in 1 2; do
        answer_next_box "$box"
    done
    if wait_for_window 'virhe' 2 >/dev/null; then
        fail "the installed game could not show its picture ($how)"
    fi
    next_box 3
    mainWindow=$main
}

gio launch /usr/share/applications/fi.tassula.Tassula.desktop ||
    fail "the menu entry did not start"
play_first_question "menu entry"
# A dock ties the window to its launcher by the class in its WM_CLASS.
entry=/usr/share/applications/fi.tassula.Tassula.desktop
class=$(xprop -id "$mainWindow" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = ".*", "(.*)"$/\1/p')
[ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] ||
    fail "the window's class $class is not the entry's StartupWMClass"
kill "$program"
for _ in $(seq 1 100); do
    pgrep -xf /usr/libexec/tassula/tassula >/dev/null || break
    sleep 0.1
done

# As a child or parent types it in a terminal, in a home folder, with the
# search path a user's shell has.
home=$(mktemp -d)
(cd "$home" && PATH=/usr/local/bin:/usr/bin:/bin:/usr/games exec tassula) &
e2e_pids+=($!)
play_first_question "command typed in a home folder"
kill "$program"
rmdir "$home"

purge
expect_purged "$installed"
echo "installed, started from the menu entry and from a home folder, first question answered, purged without a trace"
