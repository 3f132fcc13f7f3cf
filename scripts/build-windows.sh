#!/usr/bin/env bash
# Builds Keyloom for 64-bit Windows on this Debian machine and proves it under wine.
#   scripts/build-windows.sh [--qt-only] [OUTPUT_FOLDER]
# 1. Qt: Debian's own qt6-base source (the version of the installed host tools) is fetched with
#    apt-get source and cross-built statically with MinGW-w64 (Core, Gui, Widgets, PrintSupport,
#    Test and the Windows platform plugin) into a cache folder outside the tree, reused when
#    present: KEYLOOM_QT_WINDOWS (default ${XDG_CACHE_HOME:-~/.cache}/keyloom/qt6-windows).
#    That takes about 35 minutes of two cores, run at the lowest priority.
# 2. Keyloom: keyloom.exe, keyloom-cli.exe and the window tests, built against that Qt.
# 3. The window tests under wine on an Xvfb display, a screenshot of the main window under wine,
#    and the portable zip keyloom-<version>-windows-x64.zip in OUTPUT_FOLDER (build-windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qt_only=0
if [ "${1:-}" = --qt-only ]; then qt_only=1; shift; fi
out=$(realpath -m "${1:-$root/build-windows}")
cache=$(realpath -m "${KEYLOOM_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/keyloom/qt6-windows}")
qt=$cache/qt
jobs=$(nproc)
log() { echo "build-windows: $*"; }
# What the test command installs, and ImageMagick, whose import grabs the picture under wine.
"$root/scripts/install-deps.sh" imagemagick

# Debian's qt6-base source, the same version as the host tools Qt's cross build runs.
fetch_qt_source() {
    local version scratch
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    scratch=$cache/apt
    rm -rf "$scratch" && mkdir -p "$scratch/sources.list.d" "$scratch/lists/partial" \
        "$scratch/archives/partial"
    # The machine's own apt sources, each turned into a source-package entry (deb822 files get
    # Types: deb-src, one-line files a deb-src line per deb line), read from a scratch folder.
    local f n=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$scratch/sources.list.d/$n.sources"
        n=$((n + 1))
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$scratch/sources.list.d/$n.list"
        n=$((n + 1))
    done
    local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$scratch/sources.list.d"
        -o Dir::State::Lists="$scratch/lists" -o Dir::Cache::Archives="$scratch/archives"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
    log "fetching qt6-base $version"
    apt-get "${apt_opts[@]}" update -qq
    rm -rf "$cache/src" && mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq --download-only "qt6-base=$version")
    (cd "$cache/src" && dpkg-source --no-check -x ./*.dsc qtbase >/dev/null)
}

build_qt() {
    if [ -f "$cache/complete" ]; then
        log "Qt for Windows reused from $qt"
        return
    fi
    local started=$SECONDS
    [ -f "$cache/src/qtbase/configure" ] || fetch_qt_source
    # Qt's own toolchain file names this one: a copy in the cache outlives the tree.
    cp "$root/cmake/mingw-w64.cmake" "$cache/mingw-w64.cmake"
    # A build that was configured and then stopped goes on where it stopped.
    if [ -f "$cache/build/build.ninja" ] && [ -f "$cache/configured" ]; then
        log "going on with the Qt build in $cache/build"
        resume_qt_build "$started"
        return
    fi
    rm -rf "$cache/build" "$qt" "$cache/configured" && mkdir -p "$cache/build"
    : >"$cache/build.log"
    # The +dfsg source lacks wintab.h, which tablet events need; pen tablets are not used.
    (cd "$cache/build" && nice -n 19 "$cache/src/qtbase/configure" \
        -xplatform win32-g++ -qt-host-path /usr -prefix "$qt" \
        -static -release -opensource -confirm-license -nomake examples -nomake tests \
        -no-feature-tabletevent -no-dbus -no-icu -no-openssl -no-feature-sql \
        -no-feature-network -no-feature-concurrent -no-feature-xml -no-opengl \
        -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype \
        -- -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cache/configure.log" 2>&1 ||
        { tail -40 "$cache/configure.log"; exit 1; }
    touch "$cache/configured"
    resume_qt_build "$started"
}

resume_qt_build() {
    local started=$1
    nice -n 19 cmake --build "$cache/build" --parallel "$jobs" >>"$cache/build.log" 2>&1 ||
        { grep -B2 -A8 -m3 'error' "$cache/build.log" | head -60; exit 1; }
    nice -n 19 cmake --install "$cache/build" >"$cache/install.log" 2>&1
    echo "$((SECONDS - started))" >"$cache/build-seconds"
    touch "$cache/complete"
    log "Qt for Windows built in $(((SECONDS - started) / 60)) minutes into $qt"
}

build_qt
if [ "$qt_only" = 1 ]; then exit 0; fi

# Keyloom against that Qt: the programs, the window tests and the screenshot tool.
export KEYLOOM_WINEPREFIX=${KEYLOOM_WINEPREFIX:-$out/wineprefix}
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
"$qt/bin/qt-cmake" -S "$root" -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DKEYLOOM_BENCH=OFF \
    >/dev/null
nice cmake --build "$out/build" -j"$jobs" \
    --target keyloom keyloom-cli keyloom_gui_tests

# The main window under wine, as a user sees it, for the README; the program's folder (with its
# lock) is the scratch folder of the file it opens.
rm -rf "$out/picture" && mkdir -p "$out/picture"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/tests/windows/main-window-picture.sh" \
    "$out/picture" "$out/build"
cp "$out/picture/main-window.png" "$root/docs/windows-main-window.png"

# The portable zip: both programs, the README, and what Qt's LGPL asks of a static build (its
# licence texts, and the program's object files with the command that links them again).
version=$(sed -n 's/^project(Keyloom VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=keyloom-$version-windows-x64
stage=$out/$name
rm -rf "$stage" && mkdir -p "$stage/licenses" "$stage/relink"
cp "$out/build/app/keyloom.exe" "$out/build/cli/keyloom-cli.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/keyloom.exe" "$stage/keyloom-cli.exe"
cp "$root/README.md" "$stage/README.md"
cp "$root/docs/windows.md" "$stage/WINDOWS.md"
cp "$cache/src/qtbase/LICENSES/"*.txt "$stage/licenses/"
"$root/scripts/windows-relink-kit.sh" "$out/build" "$stage/relink"
rm -f "$out/$name.zip"
(cd "$out" && zip -qr "$name.zip" "$name")
log "$out/$name.zip ($(du -h "$out/$name.zip" | cut -f1))"

# Last, the window tests under wine: Qt's Windows platform on an X display, as a user sees it.
# They run inside a desktop window of wine's own, where wine places, shows and activates the
# windows itself (on a bare X display with no window manager the tests' windows are neither
# exposed nor given the focus). Left out by name, as wine or Windows cannot run them:
excluded=(
    # symbolic links, which wine cannot make
    FileCommandsTest.SaveAsksBeforeReplacingADanglingLink
    # check the PDF and SVG written with pdfinfo and xmllint, programs of the Linux side
    SheetCommands.ExportPictureWritesEachFormat SheetCommands.PrintPaintsEveryLayer
    SheetCommands.PrintKeepsToThePagesChosen
    # the data-folder rule of Linux (XDG_DATA_HOME, /usr/bin, Unix permissions)
    'ProgramFolderRuleTest.*'
)
filter="-$(IFS=:; echo "${excluded[*]}")"
unset WAYLAND_DISPLAY
"$root/tests/windows/wine-run.sh" cmd /c exit 0
# The desktop does not pass the program's exit code on: its summary lines say how it went.
results=$out/window-tests.log
started=$SECONDS
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" env LC_ALL=C.UTF-8 \
    "$root/tests/windows/wine-run.sh" explorer /desktop=KeyloomTests,1280x1024 \
    "$out/build/tests/keyloom_gui_tests.exe" --gtest_filter="$filter" >"$results" 2>&1 || true
WINEPREFIX=$KEYLOOM_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
if ! grep -q '^\[  PASSED  \]' "$results" || grep -q '^\[  FAILED  \]' "$results"; then
    grep -A12 -e '^\[  FAILED  \]' -e 'Failure' "$results" | head -80
    log "window tests failed under wine (all of it in $results)"
    exit 1
fi
log "window tests under wine: $(grep '^\[  PASSED  \]' "$results") in $((SECONDS - started)) s"
