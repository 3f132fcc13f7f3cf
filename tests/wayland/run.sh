#!/usr/bin/env bash
# Runs the Wayland tests of a build on a headless Weston of their own: once with Qt's Wayland
# platform, once as an X client of Weston's XWayland.
#   tests/wayland/run.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=keyloom-wayland-$$
# XWayland makes its socket where every X server does.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --socket="$socket" --xwayland --idle-time=0 \
    --log="$runtime/weston.log" &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
display=
for _ in $(seq 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" \
        2>/dev/null || true)
    [ -S "$runtime/$socket" ] && [ -n "$display" ] && break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ] || [ -z "$display" ]; then
    echo "tests/wayland/run.sh: Weston did not start" >&2
    cat "$runtime/weston.log" >&2
    exit 1
fi
export KEYLOOM_REQUIRE_WAYLAND=1 WAYLAND_DISPLAY=$socket
echo "-- as a Wayland client"
QT_QPA_PLATFORM=wayland ctest --test-dir "$build" --output-on-failure -L wayland
echo "-- as an X client of XWayland ($display)"
DISPLAY=$display QT_QPA_PLATFORM=xcb ctest --test-dir "$build" --output-on-failure -L wayland
