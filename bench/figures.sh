#!/bin/bash
# Every performance figure of the program in one run, side by side with its anchor or peer and
# its target: start-up, idle, first New and the tool windows (bench/startup.sh), the command-line
# round trip (bench/roundtrip.sh) and the cost of a run of each fuzz target (tests/fuzz/cost.sh,
# and with FUZZ_SECONDS set, runs per second of a timed libFuzzer run of each target). The
# scripts' own reports follow the summary.
#
#   bench/figures.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build (it needs the targets keyloom, keyloom-cli, startup_anchor,
# startup_probe, tool_windows and durable_save). ROUNDS (default 9) and OPENINGS (default 100)
# go to startup.sh; FUZZ_SECONDS (default 0: none) is the time each fuzz target runs on one core.
# The fuzz targets are built with clang in build-fuzz-plain (once; later runs rebuild what
# changed). Takes some minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${ROUNDS:-9}
openings=${OPENINGS:-100}
fuzz_seconds=${FUZZ_SECONDS:-0}

work=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "== start-up, idle, File > New and the tool windows (bench/startup.sh)" >&2
"$here/bench/startup.sh" "$build" "$rounds" 20 10 "$openings" >"$work/startup"
echo "== command-line round trip (bench/roundtrip.sh)" >&2
"$here/bench/roundtrip.sh" "$build/cli/keyloom-cli" >"$work/roundtrip"
echo "== fuzz targets: instructions per run (tests/fuzz/cost.sh)" >&2
"$here/tests/fuzz/cost.sh" >"$work/cost"
if [ "$fuzz_seconds" -gt 0 ]; then
    echo "== fuzz targets: $fuzz_seconds s of libFuzzer each" >&2
    while read -r name corpus longest; do
        case "$name" in '' | '#'*) continue ;; esac
        seeds=$(mktemp -d "$work/seeds.XXXXXX")
        cp -r "$here/tests/fuzz/corpus/$corpus/." "$seeds/"
        "$here/build-fuzz-plain/tests/fuzz/${name}_fuzz" -max_total_time="$fuzz_seconds" \
            -max_len="$longest" -print_final_stats=1 "$seeds" >"$work/fuzz.$name" 2>&1 || true
        rm -rf "$seeds"
    done <"$here/tests/fuzz/targets.txt"
fi

# The last three fields (program, anchor, ratio) of the startup.sh line that starts with $1.
startup() { grep -F -- "$1" "$work/startup" | head -n 1 | awk '{ print $(NF-2), $(NF-1), $NF }'; }
# The program's value of the startup.sh line that starts with $1.
new_figure() { grep -F -- "$1" "$work/startup" | head -n 1 | awk '{ print $(NF-2) }'; }
# The value of a roundtrip.sh line labelled $1 in the section $2 (tmpfs or disk).
trip() {
    awk -v label="$1" -v part="$2" '
        /^in a tmpfs folder:/ { section = "tmpfs" } /^on the disk/ { section = "disk" }
        section == part && index($0, label) { sub(/.*: +/, ""); sub(/ +\(target.*/, ""); sub(/, part of.*/, ""); print; exit }
    ' "$work/roundtrip"
}
# Worst value of column $1 (1-based, after the window's name) of tool_windows' table.
tools_worst() {
    awk -v col="$1" '/^window/ { table = 1; next } table && NF >= 7 { v = $(NF - 6 + col); if (v + 0 > worst + 0) { worst = v; which = $0 } } END { sub(/ +[-0-9.].*/, "", which); print worst " (" which ")" }' "$work/startup"
}
row() { printf '%-44s %-26s %-24s %-8s %s\n' "$@"; }

read -r paint apaint rpaint <<<"$(startup "start to first paint (ms)")"
read -r cpu acpu rcpu <<<"$(startup "CPU time to first paint (ms)")"
read -r rss arss rrss <<<"$(startup "peak memory (MB)")"
read -r wake awake _ <<<"$(startup "idle wake-ups per s")"

echo
echo "summary (medians; wall clock grows with the machine's load, CPU time much less)"
row "figure" "keyloom" "anchor or peer" "ratio" "target"
row "start to first paint (ms)" "$paint" "$apaint (bare window)" "$rpaint" "<= 1.2"
row "  CPU time to first paint (ms)" "$cpu" "$acpu" "$rcpu" "-"
row "peak memory at start (MB)" "$rss" "$arss" "$rrss" "<= 1.25"
row "idle wake-ups per s" "$wake" "$awake" "-" "0"
row "first File > New to repaint (ms)" "$(new_figure "File > New to repaint (ms), first")" "one frame: 16.7" "-" "<= 16"
row "  its CPU time (ms)" "$(new_figure "File > New CPU (ms), first")" "-" "-" "-"
if [ "$openings" -gt 0 ]; then
    row "tool window, worst later opening (ms)" "$(tools_worst 2)" "-" "-" "<= 16"
    row "tool window, worst first opening (ms)" "$(tools_worst 1)" "-" "-" "reported"
    row "heap left per opening (bytes), worst" "$(tools_worst 6)" "-" "-" "<= 1024"
fi
row "set-key in tmpfs (ms per run)" "$(trip "keyloom-cli set-key" tmpfs)" "srec_cat $(trip "srec_cat parse" tmpfs)" "-" "-"
row "  srec_cat / keyloom-cli" "" "" "$(trip "srec_cat / keyloom-cli" tmpfs)" ">= 2"
row "  python3 intelhex / keyloom-cli" "" "" "$(trip "intelhex / keyloom-cli" tmpfs)" ">= 12"
row "a refused command in tmpfs (ms per run)" "$(trip "keyloom-cli refusing" tmpfs)" "process start $(trip "starting a process" tmpfs)" "-" "-"
row "set-key on disk (ms per run)" "$(trip "keyloom-cli set-key" disk)" "floor $(trip "durable save floor" disk)" "$(trip "keyloom-cli / floor" disk)" "<= 1.3"
image_load=$(awk '$1 == "image_load" { print $3 }' "$work/cost")
while read -r name inputs instructions; do
    [ "$name" = target ] && continue
    ratio=$(awk -v a="$instructions" -v b="$image_load" 'BEGIN { printf "%.2f", a / b }')
    per_s="-"
    if [ -f "$work/fuzz.$name" ]; then
        per_s=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/fuzz.$name")
        per_s="${per_s:-?} runs/s"
    fi
    row "fuzz $name, instructions per run" "$instructions" "image_load $image_load" "$ratio" "$per_s"
done <"$work/cost"

echo
cat "$work/startup"
echo
cat "$work/roundtrip"
echo
cat "$work/cost"
