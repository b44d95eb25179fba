#!/usr/bin/env bash
# Runs a command as a desktop would run it, in a session of its own: private
# runtime, settings, cache and data folders, a D-Bus session bus (which can
# start the accessibility bus and the settings store on demand) and a display
# server, all gone when the command ends; it sees only its own processes and
# its own loopback network. Exits with the command's status.
# Where the machine allows no new namespaces (an unprivileged container), the
# session shares the machine's processes and network instead: sessions that
# would then collide (a screen reader ends every other of its user's) ask to
# run --alone, and wait for each other; what the session started is ended
# with it all the same.
# Usage: desktop_session.sh [--alone] [--wayland | --weston-on-x11] COMMAND [ARGUMENT...]
#        desktop_session.sh --isolation   (prints "namespaces" or "shared")
# E2E_SCREEN, if set, is the X screen's size and depth (1024x768x24).
#   (default)        an X server, Xvfb
#   --wayland        a Wayland compositor, headless weston, and no X server
#   --weston-on-x11  weston inside Xvfb, whose seat xdotool can drive
set -euo pipefail

# The namespaces a session gets: root has them; another user has them inside
# one of its own, where it is root, so that it may bring the new loopback up.
namespaces=(--pid --fork --kill-child --mount-proc --net)
isolate() {
    if unshare "${namespaces[@]}" true 2>/dev/null; then
        enter=(unshare "${namespaces[@]}")
    elif unshare --user --map-root-user "${namespaces[@]}" true 2>/dev/null; then
        enter=(unshare --user --map-root-user "${namespaces[@]}")
    else
        enter=()
    fi
}

alone=
display=x11
case ${1:-} in
    --isolation)
        isolate
        if [ ${#enter[@]} -gt 0 ]; then echo namespaces; else echo shared; fi
        exit 0
        ;;
    --alone) alone=1; shift ;;
esac
case ${1:-} in
    --wayland) display=wayland; shift ;;
    --weston-on-x11) display=weston-on-x11; shift ;;
esac

# Ends every process of a shared session, found by the mark in its
# environment, which the session's programs and the services its bus
# started inherit.
end_shared_session() {
    local mark="E2E_SHARED_SESSION=$1"
    local process environment
    for process in /proc/[0-9]*; do
        [ "${process#/proc/}" != $$ ] || continue
        environment=$(tr '\0' '\n' <"$process/environ" 2>/dev/null) || continue
        if grep -qxF "$mark" <<<"$environment"; then
            kill -KILL "${process#/proc/}" 2>/dev/null || true
        fi
    done
}

if [ -z "${E2E_IN_SESSION:-}" ]; then
    runtime=$(mktemp -d)
    folders=$(mktemp -d)
    trap 'rm -rf "$runtime" "$folders"' EXIT
    chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime E2E_IN_SESSION=$display
    # What the session's programs and services keep (the setting that turns
    # accessibility on, a sound server's state) goes here, not to the user's
    # own folders. The home folder stays, for what Wine links its profile to.
    export XDG_CONFIG_HOME=$folders/config XDG_CACHE_HOME=$folders/cache XDG_DATA_HOME=$folders/data
    # Whatever bus and display the caller has are not the session's.
    unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
    # The session sees only its own processes and its own loopback network:
    # a screen reader that ends every other of its user's (orca --replace
    # does) ends none outside, no port or abstract socket is shared with
    # another session, and whatever the session started ends with it.
    isolate
    status=0
    if [ ${#enter[@]} -gt 0 ]; then
        "${enter[@]}" dbus-run-session -- "$0" "$@" || status=$?
    else
        if [ -n "$alone" ]; then
            exec {lock}>"${TMPDIR:-/tmp}/tassula-desktop-session-$(id -u).lock"
            flock "$lock"
        fi
        export E2E_SHARED_SESSION=$runtime
        dbus-run-session -- "$0" "$@" || status=$?
        end_shared_session "$runtime"
    fi
    exit $status
fi
display=$E2E_IN_SESSION
unset E2E_IN_SESSION
# A new network has only its loopback, down until it is brought up.
[ -n "${E2E_SHARED_SESSION:-}" ] || ip link set lo up

started=()
trap 'kill "${started[@]}" 2>/dev/null || true; rm -f "${numberFile:-}"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

start_x_server() {
    # Xvfb picks a display number no other server holds and writes it to fd 3.
    # Without -noreset it resets whenever its last client leaves, as when a
    # program ends between two xdotool calls, and a client that connects
    # during the reset is turned away.
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
    started+=($!)
    for _ in $(seq 1 100); do
        [ -s "$numberFile" ] && break
        kill -0 "${started[-1]}" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    [ -s "$numberFile" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$numberFile")"
}

# A compositor without animations, whose log goes to weston.log in the
# runtime folder.
start_weston() {
    local backend=$1 config=$XDG_RUNTIME_DIR/weston.ini
    printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'animation=none' 'close-animation=none' \
        'startup-animation=none' 'focus-animation=none' 'panel-position=none' >"$config"
    weston --backend="$backend" --socket=wayland-e2e --width=1024 --height=768 --use-pixman \
        --idle-time=0 --config="$config" >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
    started+=($!)
    for _ in $(seq 1 100); do
        [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && break
        kill -0 "${started[-1]}" 2>/dev/null || fail "weston did not start: $(tail -n 5 "$XDG_RUNTIME_DIR/weston.log")"
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] || fail "weston did not start"
    # As a Wayland desktop session tells its programs.
    export WAYLAND_DISPLAY=wayland-e2e XDG_SESSION_TYPE=wayland
}

case $display in
    x11) start_x_server ;;
    wayland) start_weston headless-backend.so ;;
    weston-on-x11)
        start_x_server
        start_weston x11-backend.so
        # The compositor's window, whose seat takes xdotool's keys.
        for _ in $(seq 1 50); do
            grep -q 'window id [0-9]' "$XDG_RUNTIME_DIR/weston.log" && break
            sleep 0.1
        done
        E2E_WESTON_WINDOW=$(grep -o 'window id [0-9]*' "$XDG_RUNTIME_DIR/weston.log" | awk '{ print $3 }')
        [ -n "$E2E_WESTON_WINDOW" ] || fail "weston showed no window"
        export E2E_WESTON_WINDOW
        ;;
esac
"$@"
