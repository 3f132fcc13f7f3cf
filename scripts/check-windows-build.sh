#!/usr/bin/env bash
# Cross-compiles the core, keyloom-cli.exe and their tests for 64-bit Windows with Debian's
# MinGW-w64 (GoogleTest compiled from /usr/src/googletest) and runs the tests under wine in a
# scratch prefix: the CLI tests start keyloom-cli.exe as a Windows program starts another. Then
# the keyboard hook tests, which send keys with SendInput, on an X display of their own.
#   scripts/check-windows-build.sh [OUTPUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-mingw}
for tool in x86_64-w64-mingw32-g++-posix xvfb-run; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-windows-build: $tool not found (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
export KEYLOOM_WINEPREFIX=${KEYLOOM_WINEPREFIX:-$out/wineprefix}
# Wine takes its display from the environment; console programs need none.
unset DISPLAY WAYLAND_DISPLAY

# Without optimisation: compiling is what costs here, the tests run in seconds.
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O0 -DNDEBUG" -DKEYLOOM_CORE_ONLY=ON \
    -DKEYLOOM_BENCH=OFF >/dev/null
cmake --build "$out" -j"$(nproc)"
# One wine prefix, made once before the tests start in parallel.
"$root/tests/windows/wine-run.sh" cmd /c exit 0
ctest --test-dir "$out" --output-on-failure -j"$(nproc)" -LE wine-display
# A wine session started without a display stays up a few seconds after its last program; one
# that the hook tests joined would deliver no key to their window. End it first.
WINEPREFIX=$KEYLOOM_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX=$KEYLOOM_WINEPREFIX /usr/lib/wine/wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$out" --output-on-failure -L wine-display --repeat until-pass:3
# Wine's server goes with the prefix's last program; it is not left waiting for more.
WINEPREFIX=$KEYLOOM_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
