#!/usr/bin/env bash
# Adds a made-up keyboard layout ("Test Custom", firmware ID 0208, six keys) to a scratch copy
# of the tree exactly as docs/adding-a-layout.md says (a layout file, a catalogue row, the
# templates regenerated), builds only the window test and what it links, and runs that test
# for the new layout: File > New > Test Custom assembles its image, the Layout menu switches to
# it and back, Save writes a file that Open recognises.
#
#   scripts/check-new-layout.sh [SCRATCH]   (default: build-newlayout in the tree)
#
# The build goes through ccache with the tree's base folder: a scratch copy compiles to the
# same cache entries as the main build (scripts/test.sh), so only what the new layout changes
# is compiled again. The script prints how many compilations the cache answered.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-$root/build-newlayout}
src=$scratch/src
jobs=$(nproc)

rm -rf "$scratch"
mkdir -p "$src"
# The tree's files as they are (committed or not), with their times kept.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp -a --parents -t "$src")

# 1. The layout file: a picture of six keys in two rows.
cat >"$src/core/layouts/test-custom.txt" <<'LAYOUT'
# Test Custom view (lblMatrix_TestCustom): a made-up keyboard of six keys
picture picTestCustom
labels lblMatrix_TestCustom
size 1935 1095
reset 0 107
right_clear yes
function_row no
row
key 0 1 Esc
key 1 1 A
key 2 1 B
row
key 3 1 C
key 4 1 D
key 5 1 E
order 0 1 2 3 4 5
LAYOUT

# 2. Its catalogue row, above the marker line that closes the layouts.
python3 - "$src/core/catalogue/catalogue.cpp" <<'ROW'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
marker = "        // New layouts go above this line"
row = """        {
            .key = "test-custom",
            .firmwareType = firmware::kYrkCustom,
            .layoutId = LayoutId{16},
            .layoutName = "Test Custom",
            .statusName = "Test_Custom",
            .picture = "test-custom",
            .firmwareId = "0208",
            .fileNameName = "Test",
            .newMenuControl = "mnuFileSetTestCustom",
            .newMenuCaption = "Test Custom",
            .confirmTitle = "Test Custom 키맵 설정",
            .layoutMenuControl = "mnuLayoutTestCustom",
            .layoutMenuCaption = "Test Custom",
            .layoutCommand = LayoutCommand::IdRecord,
            .templateName = "overlay-test-custom.hex",
            .templateLineCount = kCustomLineCount,
            .rgbPresets = RgbPresetRule::WithRgbBuild,
        },
"""
if text.count(marker) != 1:
    sys.exit("check-new-layout: the catalogue has no single marker line")
open(path, "w", encoding="utf-8").write(text.replace(marker, row + marker))
ROW

# 3. The templates, regenerated: the new layout's overlay joins them.
python3 "$src/tools/gen_templates.py"
test -f "$src/core/templates/overlay-test-custom.hex"
echo "check-new-layout: files the new layout added or changed:"
for dir in core tools forms; do diff -rq "$root/$dir" "$src/$dir" || true; done | sed 's/^/    /'

# Build and run, through the shared cache.
export CCACHE_BASEDIR=$src CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines
export CCACHE_STATSLOG=$scratch/ccache-stats.log
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$src" -B "$src/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYLOOM_BENCH=OFF \
    "${launcher[@]}" >/dev/null
cmake --build "$src/build-test" -j"$jobs" --target keyloom_layout_tests >/dev/null
if [ -f "$CCACHE_STATSLOG" ]; then
    echo "check-new-layout: compilations answered by the cache:"
    ccache --show-log-stats -v 2>/dev/null | grep -Ei "hit|miss" || true
fi

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
out=$("$src/build-test/tests/keyloom_layout_tests" --gtest_filter='*test_custom*' 2>&1) || {
    echo "$out"
    exit 1
}
echo "$out" | tail -n 3
# The test must have run for the new layout, not been filtered away.
echo "$out" | grep -q '^\[       OK \] Catalogue/LayoutRowTest.NewSwitchSaveAndOpen/test_custom' || {
    echo "check-new-layout: the window test did not run for Test Custom" >&2
    exit 1
}
