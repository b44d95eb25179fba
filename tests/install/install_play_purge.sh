#!/usr/bin/env bash
# Installs the Debian package with apt-get, starts the game from its menu
# entry as a desktop does (gio launch), sees its window (of the class the
# entry names for docks to match), starts the game and
# answers the first question, whose picture comes from the folder the entry
# starts it in; then purges the package and expects nothing of it left.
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

gio launch /usr/share/applications/fi.tassula.Tassula.desktop ||
    fail "the menu entry did not start"
main=$(wait_for_window '^Tassula$' 30) || fail "the window did not appear"
program=$(pgrep -xf /usr/games/tassula) || fail "no process runs the installed program"
[ "$(readlink "/proc/$program/cwd")" = /usr/share/tassula/pictures ] ||
    fail "the program runs in $(readlink "/proc/$program/cwd"), not in its pictures' folder"
# A dock ties the window to its launcher by the class in its WM_CLASS.
entry=/usr/share/applications/fi.tassula.Tassula.desktop
class=$(xprop -id "$main" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = ".*", "(.*)"$/\1/p')
[ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] ||
    fail "the window's class $class is not the entry's StartupWMClass"
seen=("$main")
start_game "$main"
for box in 1 2; do
    answer_next_box "$box"
done
# The first answer's picture is read from the working directory: a report
# would name it if the folder were wrong.
if wait_for_window 'virhe' 2 >/dev/null; then
    fail "the installed game could not show its picture"
fi
next_box 3
kill "$program"

purge
dpkg-query -W -f='${Status}' tassula 2>/dev/null | grep -q installed && fail "the package is still installed"
while IFS= read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then
        fail "$path is left after the purge"
    fi
done <<<"$installed"
[ ! -e /usr/share/tassula ] || fail "/usr/share/tassula is left after the purge"
echo "installed, started from the menu entry, first question answered, purged without a trace"
