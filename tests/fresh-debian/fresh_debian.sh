#!/usr/bin/env bash
# Tries the project as a newcomer's fresh Debian 12 meets it: a minimal root
# made with debootstrap (kept in the cache folder, pristine, between runs),
# entered in namespaces of its own, so that no X server, bus or socket of the
# host is seen: its own processes, mounts and network, which reaches Debian's
# archive through slirp4netns's user-mode network. In one copy of the root,
# a fresh clone's scripts/play builds and shows the window and
# scripts/package builds the package; in a second copy, the package alone is
# installed, played and purged (inside.sh); the screen of its first question
# is kept in the cache folder. Needs root.
# Usage: fresh_debian.sh CACHE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
cache=$(mkdir -p "$1" && cd "$1" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "a root of its own needs root"

# Debian's archive as this system names it.
mirror=$(apt-get indextargets --format '$(SITE) $(SUITE) $(ORIGIN)' |
    awk '$3 == "Debian" && $2 !~ /-/ { print $1; exit }')
base=$cache/bookworm-minbase.tar
if [ ! -f "$base" ]; then
    echo "Making a minimal Debian 12 with debootstrap from ${mirror:=http://deb.debian.org/debian}" >&2
    rm -rf "$cache/debootstrap"
    debootstrap --variant=minbase bookworm "$cache/debootstrap" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        fail "debootstrap failed: $(tail -n 20 "$cache/debootstrap.log")"
    tar -C "$cache/debootstrap" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$cache/debootstrap"
fi

work=$(mktemp -d "$cache/run.XXXXXX")
slirp=
cleanup() {
    [ -z "$slirp" ] || kill "$slirp" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

new_root() {
    mkdir "$work/$1"
    tar -C "$work/$1" -xf "$base"
}

# Runs a command in a root, in namespaces of its own.
in_root() {
    local root=$1 namespaces
    shift
    unshare --net --mount --pid --fork --uts --ipc --kill-child "$here/enter_root.sh" "$root" "$@" &
    namespaces=$!
    for _ in $(seq 1 100); do
        [ "$(readlink "/proc/$namespaces/ns/net")" != "$(readlink /proc/self/ns/net)" ] && break
        sleep 0.05
    done
    slirp4netns --configure --mtu=65520 --disable-host-loopback "$namespaces" tap0 >"$work/slirp.log" 2>&1 &
    slirp=$!
    local status=0
    wait "$namespaces" || status=$?
    kill "$slirp" 2>/dev/null || true
    wait "$slirp" 2>/dev/null || true
    slirp=
    return $status
}

started=$(date +%s)
new_root build
git clone --quiet --no-hardlinks "$project" "$work/build/root/tassula"
in_root "$work/build" /root/tassula/tests/fresh-debian/inside.sh play /root/tassula ||
    fail "play and package on a fresh Debian 12"
built=$(date +%s)

new_root install
cp "$work"/build/root/tassula/package/tassula_*.deb "$work/install/root/"
mkdir -p "$work/install/root/checks/fresh-debian" "$work/install/root/checks/e2e"
cp "$here/inside.sh" "$work/install/root/checks/fresh-debian/"
cp "$project/tests/e2e/lib.sh" "$work/install/root/checks/e2e/"
deb=$(basename "$work"/install/root/tassula_*.deb)
in_root "$work/install" /root/checks/fresh-debian/inside.sh install "/root/$deb" ||
    fail "install, play and purge on a fresh Debian 12"
cp "$work/install/root/first-question.xwd" "$cache/"
echo "fresh Debian 12: play and package $((built - started)) s, install, play and purge $(($(date +%s) - built)) s"
