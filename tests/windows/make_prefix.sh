#!/usr/bin/env bash
# Makes the Wine prefix that each Windows test starts from a copy of: a new
# prefix, with Wine's own fonts where Windows programs look for them, no
# window manager's frames (a closed window costs no wait for one), and no
# Linux menu entries written on an install; a crash is reported, not shown
# in a dialog. Runs in a desktop session of its own (desktop_session.sh).
# Usage: make_prefix.sh FOLDER
set -euo pipefail
prefix=$1
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wineboot -i >/dev/null 2>&1
cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# A program that crashes prints Wine's report (the exception, the registers,
# the backtrace) on its standard output and ends, rather than waiting on a
# crash dialog that no one in a test sees.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
echo "Wine prefix ready in $prefix"
