#!/usr/bin/env bash
# Unpacks Debian 12's own Firefox ESR 140, the version in bookworm's main
# archive (the security archive has a later one), into the given folder, for
# the browser tests to run beside the system's Firefox. Nothing is
# installed: the package is fetched with apt-get download and unpacked.
# Usage: firefox_esr_140.sh FOLDER   (FOLDER/usr/lib/firefox-esr/firefox-esr)
set -euo pipefail
folder=$1
version=$(apt-cache madison firefox-esr |
    awk -F'|' '$3 ~ / bookworm\/main / { gsub(/ /, "", $2); print $2; exit }')
case $version in
    140.*) ;;
    *) echo "firefox_esr_140.sh: bookworm main has no Firefox ESR 140 (found: '${version:-none}'); apt-get update?" >&2
       exit 1 ;;
esac
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
(cd "$download" && apt-get download -q "firefox-esr=$version" 2>&1 | grep -v '^W: Download is performed unsandboxed' >&2 || true)
package=$(find "$download" -name 'firefox-esr_*.deb' -print -quit)
[ -n "$package" ] || { echo "firefox_esr_140.sh: could not download firefox-esr $version" >&2; exit 1; }
rm -rf "$folder"
dpkg-deb -x "$package" "$folder"
"$folder/usr/lib/firefox-esr/firefox-esr" --version
