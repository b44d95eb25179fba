#!/usr/bin/env bash
# Runs inside the namespaces that fresh_debian.sh makes: waits for the
# user-mode network, mounts what a running system has, and runs the command
# in the root with the bare environment of a root shell as it comes: no
# locale, no display, no bus, no runtime folder.
# Usage: enter_root.sh ROOT COMMAND [ARGUMENT...]
set -euo pipefail
root=$1
shift
for _ in $(seq 1 100); do
    ip -o -4 addr show tap0 2>/dev/null | grep -q inet && break
    sleep 0.1
done
ip -o -4 addr show tap0 | grep -q inet || { echo "the network did not come up" >&2; exit 1; }
echo "nameserver 10.0.2.3" >"$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount -t tmpfs tmpfs "$root/tmp"
mount -t tmpfs tmpfs "$root/run"
mkdir -p "$root/dev/shm" "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666
exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
