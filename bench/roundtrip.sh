#!/bin/sh
# Times, on one HEX file, the keyloom-cli round trip (open, recognise, read the key map, write
# it back, stamp, save through a temporary file) against a plain parse-and-rewrite of the same
# file by srec_cat (srecord) and by Python's intelhex, and prints the ratios.
#
#   bench/roundtrip.sh [KEYLOOM_CLI] [RUNS] [FIRMWARE] [ROUNDS]
#
# KEYLOOM_CLI defaults to build-files-rel/cli/keyloom-cli, then build/cli/keyloom-cli; RUNS to
# 30; FIRMWARE to tessit-custom (any name that `keyloom-cli new` knows); ROUNDS to 5. The three
# tools take turns, ROUNDS times RUNS runs each, and the fastest round of each tool counts, so
# that load from other programs on the machine weighs as little as it can.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-}
if [ -z "$cli" ]; then
    for candidate in "$here/build-files-rel/cli/keyloom-cli" "$here/build/cli/keyloom-cli"; do
        if [ -x "$candidate" ]; then cli=$candidate; break; fi
    done
fi
runs=${2:-30}
firmware=${3:-tessit-custom}
rounds=${4:-5}
python=/usr/bin/python3

[ -n "$cli" ] && [ -x "$cli" ] || { echo "roundtrip.sh: keyloom-cli not found" >&2; exit 2; }
command -v srec_cat >/dev/null || { echo "roundtrip.sh: srec_cat (srecord) not installed" >&2; exit 2; }
"$python" -c 'import intelhex' 2>/dev/null || { echo "roundtrip.sh: python3-intelhex not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-roundtrip.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
in="$work/in.hex"
"$cli" new "$firmware" -o "$in" >/dev/null

# Seconds (with fractions) that RUNS runs of a command take; the command gets the run number.
time_runs() {
    start=$(date +%s.%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$@" "$i" >/dev/null 2>&1 || { echo "roundtrip.sh: failed: $*" >&2; exit 1; }
        i=$((i + 1))
    done
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

keyloom_run() {
    "$cli" set-key "$in" --layer 0 --position 0 --key A -o "$work/keyloom.hex" --force
}
srec_run() {
    srec_cat "$in" -intel -o "$work/srec.hex" -intel -line-length=44
}
true_run() {
    /bin/true
}
intelhex_run() {
    "$python" -c 'import sys, intelhex; intelhex.IntelHex(sys.argv[1]).write_hex_file(sys.argv[2])' \
        "$in" "$work/intelhex.hex"
}

# The smaller of two numbers.
min() { if [ "$(echo "$1 < $2" | bc -l)" -eq 1 ]; then echo "$1"; else echo "$2"; fi; }

keyloom=999999
srec=999999
intelhex=999999
floor=999999
round=0
while [ "$round" -lt "$rounds" ]; do
    keyloom=$(min "$keyloom" "$(time_runs keyloom_run)")
    srec=$(min "$srec" "$(time_runs srec_run)")
    intelhex=$(min "$intelhex" "$(time_runs intelhex_run)")
    floor=$(min "$floor" "$(time_runs true_run)")
    round=$((round + 1))
done

per_run() { printf '%.2f' "$(echo "$1 * 1000 / $runs" | bc -l)"; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

lines=$(wc -l <"$in" | tr -d ' ')
echo "file: $firmware, $lines lines; fastest of $rounds rounds of $runs runs each"
echo "keyloom-cli set-key round trip: $(per_run "$keyloom") ms per run"
echo "srec_cat parse and rewrite:     $(per_run "$srec") ms per run"
echo "python3 intelhex:               $(per_run "$intelhex") ms per run"
echo "starting a process (/bin/true): $(per_run "$floor") ms per run, part of every figure above"
echo "srec_cat / keyloom-cli: $(ratio "$srec" "$keyloom")  (target at least 1)"
echo "intelhex / keyloom-cli: $(ratio "$intelhex" "$keyloom")  (target at least 10)"
