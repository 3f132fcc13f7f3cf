#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (the keyboard capture tests
# on an X server started by xvfb-run); then builds the core, the command-line tool and their
# tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs those too; then
# cross-compiles the core, the CLI and the keyboard hook for Windows and tests them under wine,
# and runs the Wayland tests on a headless Weston; last, runs every fuzz target for a short,
# fixed number of runs and replays the fuzz corpora for line coverage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
# The upload tests flash the simulated bootloader with the real dfu-programmer: here they may
# not skip for want of it.
export KEYLOOM_REQUIRE_DFU_PROGRAMMER=1

# Every build below goes through ccache with paths relative to the tree: the made-up layout's
# scratch copy compiles only what the layout changes, and a run in a fresh clone reuses what an
# earlier run on this machine compiled.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines
fi

echo "== build and test"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-test" -j"$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j"$jobs" -LE x11

echo "== a made-up layout added to a scratch copy, as docs/adding-a-layout.md says"
"$root/scripts/check-new-layout.sh" "$root/build-newlayout"

echo "== keyboard capture on an X server"
# One at a time: the tests take the keyboard focus and grab the keyboard of the one display.
KEYLOOM_REQUIRE_X11=1 xvfb-run -a \
    ctest --test-dir "$root/build-test" --output-on-failure -L x11 -E WithoutRecord
# And on a server without the RECORD extension, where the capture falls back to our windows.
KEYLOOM_X11_WITHOUT_RECORD=1 xvfb-run -a -s "-screen 0 1280x1024x24 -extension RECORD" \
    ctest --test-dir "$root/build-test" --output-on-failure -L x11 -R WithoutRecord

echo "== Debian package, installed into a scratch root and checked"
"$root/tests/packaging/check_package.sh" "$root/build-test"

echo "== core and CLI under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKEYLOOM_CORE_ONLY=ON \
    -DKEYLOOM_SANITIZE=ON -DKEYLOOM_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

echo "== core, CLI and the keyboard hook for Windows (MinGW-w64), their tests under wine"
"$root/scripts/check-windows-build.sh" "$root/build-mingw"

echo "== on a headless Wayland desktop: as a Wayland client and as an X client of XWayland"
"$root/tests/wayland/run.sh" "$root/build-test"

# The whole program for Windows, on request (KEYLOOM_BUILD_WINDOWS=1) and when the Qt it links is
# built (scripts/build-windows.sh --qt-only builds it once into the cache, about 35 minutes of two
# quiet cores); its window tests run under wine on a desktop of wine's own.
if [ "${KEYLOOM_BUILD_WINDOWS:-0}" = 1 ] &&
    [ -f "${KEYLOOM_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/keyloom/qt6-windows}/complete" ]; then
    echo "== the whole program for Windows: the portable zip, a picture, window tests under wine"
    "$root/scripts/build-windows.sh" "$root/build-windows"
fi

echo "== fuzz targets, a short fixed number of runs each (tests/fuzz/run.sh SECONDS runs longer)"
FUZZ_BUILD="$root/build-fuzz" "$root/tests/fuzz/run.sh" --runs 3000

echo "== line coverage of the core by the committed fuzz corpora (one replay, no fuzzing)"
# Every folder stands at 90 % or more: a drop below fails.
COVERAGE_MIN=90 COVERAGE_BUILD="$root/build-fuzz-coverage" "$root/tests/fuzz/coverage.sh"
