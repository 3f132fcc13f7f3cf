#!/usr/bin/env bash
# The main window under wine as a user sees it, on an X display of its own (run it under
# xvfb-run): keyloom-cli.exe makes a new file in FOLDER, keyloom.exe opens it on wine's desktop
# (which draws the Windows frames), and the screen is grabbed into FOLDER/main-window.png.
#   tests/windows/main-window-picture.sh FOLDER BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(realpath "$1")
build=$(realpath "$2")
# A Windows name for the file on wine's drive Z: (the root of this machine).
file="Z:${folder//\//\\}\\orvane.hex"
"$root/tests/windows/wine-run.sh" "$build/cli/keyloom-cli.exe" new orvane-custom -o "$file" \
    >/dev/null 2>&1
# The window lives inside wine's desktop, not as a window of the X display: it has its time to
# come up (a first start in a fresh prefix takes longest).
"$root/tests/windows/wine-run.sh" explorer /desktop=Keyloom,1280x1024 "$build/app/keyloom.exe" \
    "$file" >/dev/null 2>&1 &
sleep "${KEYLOOM_PICTURE_WAIT:-20}"
import -window root "$folder/main-window.png"
WINEPREFIX=$KEYLOOM_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
wait || true
