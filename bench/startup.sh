#!/bin/sh
# Start-up and idle cost of the program against an anchor, a bare Qt window with a menu bar,
# measured side by side from outside by bench/startup_probe on an X display (Xvfb when none is
# set): time from process start to the first paint of the main window, peak memory (VmHWM) once
# start-up has settled (also with the English interface, and the program's own part of it:
# RssAnon), wake-ups and CPU time over an idle period, and the time from File > New (chosen
# from the keyboard) to the repaint of the resized window. Prints medians and ratios.
# The CPU time that all threads spent up to the first paint is printed too: on a loaded machine
# the wall-clock figures grow with the load, the CPU time much less.
# Then bench/tool_windows opens every tool window (and runs File > New and File > Open) OPENINGS
# times on the same display: time from the menu command to the end of the paint, first and
# later, and the heap each opening leaves behind.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS] [IDLE_SECONDS] [NEW_COMMANDS] [OPENINGS]
#
# BUILD_DIR defaults to build; ROUNDS (alternating anchor and program) to 9; IDLE_SECONDS to 20;
# NEW_COMMANDS to 10; OPENINGS to 100 (0 leaves the tool windows out). Needs the targets keyloom,
# startup_anchor, startup_probe and tool_windows; the variable KEYLOOM names another build of the
# program to measure (an older one, to compare).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
rounds=${2:-9}
idle=${3:-20}
news=${4:-10}
openings=${5:-100}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds" "$idle" "$news" "$openings"
fi

probe=$build/bench/startup_probe
anchor=$build/bench/startup_anchor
keyloom=${KEYLOOM:-$build/app/keyloom}
for f in "$probe" "$anchor" "$keyloom"; do
    [ -x "$f" ] || { echo "startup.sh: $f not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One value of a probe's output.
value() { sed -n "s/^$2=//p" "$1" | head -n 1; }
# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# One probe run: its output to the file OUT; when it fails, the script ends with what the probe
# said (the programs' own chatter is not shown otherwise).
probe_to() {
    out=$1
    err=$work/err.$(basename "$1")
    shift
    if ! "$probe" "$@" >"$out" 2>"$err"; then
        echo "startup.sh: $(basename "$out"): $(grep '^startup_probe' "$err" | tail -n 1)" >&2
        exit 1
    fi
}

i=0
while [ "$i" -lt "$rounds" ]; do
    probe_to "$work/anchor.$i" -- "$anchor"
    probe_to "$work/keyloom.$i" -- "$keyloom" --folder "$work"
    probe_to "$work/english.$i" -- "$keyloom" --folder "$work" --language en
    i=$((i + 1))
done
# Idle: both at the same time, so that the machine's load weighs the same on each.
probe_to "$work/anchor.idle" --idle "$idle" -- "$anchor" &
anchor_idle=$!
mkdir -p "$work/idle"
probe_to "$work/keyloom.idle" --idle "$idle" -- "$keyloom" --folder "$work/idle"
wait "$anchor_idle"
probe_to "$work/keyloom.new" --new "$news" -- "$keyloom" --folder "$work"

column() { for f in "$work/$1".[0-9]*; do value "$f" "$2"; done | median; }
a_paint=$(column anchor first_paint_ms)
k_paint=$(column keyloom first_paint_ms)
a_cpu0=$(column anchor first_paint_cpu_ms)
k_cpu0=$(column keyloom first_paint_cpu_ms)
a_rss=$(column anchor peak_rss_kb)
k_rss=$(column keyloom peak_rss_kb)
e_rss=$(column english peak_rss_kb)
a_anon=$(column anchor anon_rss_kb)
k_anon=$(column keyloom anon_rss_kb)
a_wake=$(value "$work/anchor.idle" idle_wakeups)
k_wake=$(value "$work/keyloom.idle" idle_wakeups)
a_cpu=$(value "$work/anchor.idle" idle_cpu_ms)
k_cpu=$(value "$work/keyloom.idle" idle_cpu_ms)
idle_s=$(value "$work/keyloom.idle" idle_s)
new_median=$(sed -n 's/^new_ms=//p' "$work/keyloom.new" | median)
new_max=$(sed -n 's/^new_ms=//p' "$work/keyloom.new" | sort -n | tail -n 1)
new_first=$(value "$work/keyloom.new" new_ms)
new_cpu=$(sed -n 's/^new_cpu_ms=//p' "$work/keyloom.new" | median)
new_cpu_first=$(value "$work/keyloom.new" new_cpu_ms)

per_s() { awk -v n="$1" -v s="$idle_s" 'BEGIN { printf "%.2f", n / s }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

echo "median of $rounds rounds; idle period ${idle_s} s; $news File > New commands"
printf '%-34s %12s %12s %8s\n' "" "keyloom" "anchor" "ratio"
printf '%-34s %12s %12s %8s\n' "start to first paint (ms)" "$k_paint" "$a_paint" "$(ratio "$k_paint" "$a_paint")"
printf '%-34s %12s %12s %8s\n' "CPU time to first paint (ms)" "$k_cpu0" "$a_cpu0" "$(ratio "$k_cpu0" "$a_cpu0")"
printf '%-34s %12s %12s %8s\n' "peak memory (MB)" "$(mb "$k_rss")" "$(mb "$a_rss")" "$(ratio "$k_rss" "$a_rss")"
printf '%-34s %12s %12s %8s\n' "  the same, English interface" "$(mb "$e_rss")" "$(mb "$a_rss")" "$(ratio "$e_rss" "$a_rss")"
printf '%-34s %12s %12s %8s\n' "  own memory then (RssAnon, MB)" "$(mb "$k_anon")" "$(mb "$a_anon")" "$(ratio "$k_anon" "$a_anon")"
printf '%-34s %12s %12s %8s\n' "idle wake-ups per s" "$(per_s "$k_wake")" "$(per_s "$a_wake")" "-"
printf '%-34s %12s %12s %8s\n' "idle CPU (ms over the period)" "$k_cpu" "$a_cpu" "-"
printf '%-34s %12s %12s %8s\n' "File > New to repaint (ms), median" "$new_median" "-" "-"
printf '%-34s %12s %12s %8s\n' "File > New to repaint (ms), worst" "$new_max" "-" "-"
printf '%-34s %12s %12s %8s\n' "File > New to repaint (ms), first" "$new_first" "-" "-"
printf '%-34s %12s %12s %8s\n' "File > New CPU (ms), median" "$new_cpu" "-" "-"
printf '%-34s %12s %12s %8s\n' "File > New CPU (ms), first" "$new_cpu_first" "-" "-"

if [ "$openings" -gt 0 ]; then
    tools=$build/bench/tool_windows
    [ -x "$tools" ] || { echo "startup.sh: $tools not built" >&2; exit 2; }
    echo
    echo "tool windows, $openings openings each (ms from the menu command to the end of the paint;"
    echo "heap left behind per opening from the fifth on; the first opening fills caches)"
    "$tools" --openings "$openings" 2>/dev/null
fi
