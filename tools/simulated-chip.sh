#!/usr/bin/env bash
# Starts Keyloom with a simulated keyboard plugged in: the system's dfu-programmer finds an
# atmega32u4 in its DFU bootloader, played by the stand-in libusb-1.0 of tests/support/dfusim.
# Extra arguments go to the program (for example: --folder ~/keyboards).
# The chip lives in $DFUSIM_CHIP (default build/simulated-chip): its state file, its flash image
# flash.bin and trace.log, every request it answered. See docs/dfu-simulator.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KEYLOOM_BUILD:-$root/build}
chip=${DFUSIM_CHIP:-$build/simulated-chip}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target keyloom keyloom_dfusim
mkdir -p "$chip"
if [ ! -e "$chip/state" ]; then
    printf '# The simulated chip: see docs/dfu-simulator.md\nattached=1\ntrace=trace.log\n' \
        >"$chip/state"
fi
echo "Simulated chip: $chip/state (flash image $chip/flash.bin, requests in $chip/trace.log)"
# Only the tool that the upload window starts loads libusb-1.0; the program itself does not.
export LD_LIBRARY_PATH="$build/tests/support/dfusim" DFUSIM_STATE="$chip/state"
exec "$build/app/keyloom" "$@"
