#!/usr/bin/env bash
# Draws the README's pictures under Xvfb into docs/ (or the folder given): the main window,
# every layout view with its palette, the restore, RGB preset, help and about windows, the
# Firmware Upload window after an upload into the simulated bootloader, the key and debounce
# testers after a few keys, the two macro editors while they record, a layer sheet as File >
# Export Picture writes it, the File > Compare With list (compare-with-reading.png as its files
# are being read, compare-with.png once full) and a comparison with its list beside.
# Each picture is DIR/<name>.png: main-window, views-<layout>, and the windows' own names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
build=${KEYLOOM_BUILD:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target keyloom_screenshots
export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/screenshots/keyloom_screenshots" "$out"
