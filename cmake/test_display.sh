#!/bin/sh
# Runs a test command on a virtual X display of its own, ended afterwards, so that window tests run side by side
# without one test's windows, pointer or focus reaching another's: test_display.sh COMMAND [ARG...]
# DISPLAY and XAUTHORITY name the new display; its cookie file lives in a folder of its own, removed afterwards.
folder=$(mktemp -d "${TMPDIR:-/tmp}/display.XXXXXX") || exit 1
server=
stop() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap 'stop; exit 1' HUP INT TERM
# A number another server already holds makes the new one exit at once: try another, picked at random so that
# tests starting together seldom pick the same.
tries=0
while :; do
    tries=$((tries + 1))
    if [ "$tries" -gt 30 ]; then
        echo "test_display.sh: no virtual display could be started:" >&2
        cat "$folder/server.txt" >&2
        stop
        exit 1
    fi
    number=$(($(od -An -N2 -tu2 /dev/urandom) % 3000 + 1000))
    : >"$folder/auth"
    xauth -q -f "$folder/auth" add ":$number" . "$(mcookie)" || { stop; exit 1; }
    # Only the abstract socket: no socket file or folder is left behind in /tmp.
    Xvfb ":$number" -auth "$folder/auth" -screen 0 1280x1024x24 -nolisten tcp -nolisten unix \
        >"$folder/server.txt" 2>&1 &
    server=$!
    ready=
    waited=0
    # The server is ready when a client gets through; a dead server gave up its number.
    while kill -0 "$server" 2>/dev/null && [ "$waited" -lt 300 ]; do
        if DISPLAY=":$number" XAUTHORITY="$folder/auth" xdpyinfo >/dev/null 2>&1 && kill -0 "$server" 2>/dev/null; then
            ready=1
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    [ -n "$ready" ] && break
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
done
DISPLAY=":$number" XAUTHORITY="$folder/auth" "$@"
status=$?
stop
exit $status
