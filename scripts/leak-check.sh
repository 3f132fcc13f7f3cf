#!/bin/sh
# LeakSanitizer over the window tests: runs the window test program of a build with gcc's leak
# checker preloaded (it needs no build of its own) and fails on any leak that is not one of the
# one-time allocations of Qt, fontconfig, GLib and the X libraries that tests/leaks/lsan.supp
# names. Not part of every CI run: it takes a few minutes.
#
#   scripts/leak-check.sh [BUILD_DIR] [GTEST_FILTER]
#
# BUILD_DIR defaults to build (the target keyloom_gui_tests must be built). The default filter
# leaves out the tests that start other programs (the flashing tool and the process runner),
# which would inherit the checker and report the other program's own leaks.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
filter=${2:-'-*Upload*:*ProcessRunner*:*SimulatedChip*:*Dfu*'}
tests=$build/tests/keyloom_gui_tests
[ -x "$tests" ] || { echo "leak-check.sh: $tests not built" >&2; exit 2; }
lsan=$(gcc -print-file-name=liblsan.so)
[ -e "$lsan" ] || { echo "leak-check.sh: gcc's liblsan not installed" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Stacks are unwound without frame pointers, so that leaks in an optimised build are named.
export LSAN_OPTIONS="suppressions=$here/tests/leaks/lsan.supp:fast_unwind_on_malloc=0:print_suppressions=0:exitcode=23"
LD_PRELOAD=$lsan "$tests" --gtest_filter="$filter" --gtest_brief=1
