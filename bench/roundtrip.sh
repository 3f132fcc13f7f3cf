#!/bin/sh
# Times, on one HEX file, the keyloom-cli round trip (open, recognise, read the key map, write
# it back, stamp, save through a temporary file) twice:
#  - in a tmpfs folder (/dev/shm), where no sync reaches a disk, against a plain
#    parse-and-rewrite of the same file by srec_cat (srecord) and by Python's intelhex;
#  - in a folder on the disk, against bench/durable_save, the floor of a durable save (read,
#    write a temporary file, fdatasync, rename, fsync the folder).
# Prints the median per run of each and the ratios.
#
#   bench/roundtrip.sh [KEYLOOM_CLI] [RUNS] [FIRMWARE] [ROUNDS]
#
# KEYLOOM_CLI defaults to build-files-rel/cli/keyloom-cli, then build/cli/keyloom-cli (the
# durable_save program is looked for beside it, in ../bench); RUNS to 30; FIRMWARE to
# tessit-custom (any name that `keyloom-cli new` knows); ROUNDS to 5. The tools take turns,
# ROUNDS times RUNS runs each, and the median round of each tool counts. DISK_DIR names the
# folder on the disk to work in (default /var/tmp).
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
floor_save=$(dirname "$cli")/../bench/durable_save
[ -x "$floor_save" ] || { echo "roundtrip.sh: $floor_save not built" >&2; exit 2; }
command -v srec_cat >/dev/null || { echo "roundtrip.sh: srec_cat (srecord) not installed" >&2; exit 2; }
"$python" -c 'import intelhex' 2>/dev/null || { echo "roundtrip.sh: python3-intelhex not installed" >&2; exit 2; }

shm=$(mktemp -d /dev/shm/keyloom-roundtrip.XXXXXX)
disk=$(mktemp -d "${DISK_DIR:-/var/tmp}/keyloom-roundtrip.XXXXXX")
trap 'rm -rf "$shm" "$disk"' EXIT INT TERM
"$cli" new "$firmware" -o "$shm/in.hex" >/dev/null 2>&1
cp "$shm/in.hex" "$disk/in.hex"

# Seconds (with fractions) that RUNS runs of a command take.
time_runs() {
    start=$(date +%s.%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$@" >/dev/null 2>&1 || { echo "roundtrip.sh: failed: $*" >&2; exit 1; }
        i=$((i + 1))
    done
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

# Each takes the folder to work in.
keyloom_run() { "$cli" set-key "$1/in.hex" --layer 0 --position 0 --key A -o "$1/keyloom.hex" --force; }
floor_run() { "$floor_save" "$1/in.hex" "$1/floor.hex"; }
srec_run() { srec_cat "$1/in.hex" -intel -o "$1/srec.hex" -intel -line-length=44; }
intelhex_run() {
    "$python" -c 'import sys, intelhex; intelhex.IntelHex(sys.argv[1]).write_hex_file(sys.argv[2])' \
        "$1/in.hex" "$1/intelhex.hex"
}
true_run() { /bin/true; }

# One line of times per tool, one time per round, taken in turns.
tools="keyloom_run:$shm srec_run:$shm intelhex_run:$shm true_run:$shm keyloom_run:$disk floor_run:$disk"
round=0
while [ "$round" -lt "$rounds" ]; do
    for t in $tools; do
        echo "$(time_runs "${t%%:*}" "${t#*:}")" >>"$shm/times.${t%%:*}.$(basename "${t#*:}")"
    done
    round=$((round + 1))
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { printf '%.2f' "$(echo "$(median "$shm/times.$1") * 1000 / $runs" | bc -l)"; }
ratio() { printf '%.2f' "$(echo "$(median "$shm/times.$1") / $(median "$shm/times.$2")" | bc -l)"; }
s=$(basename "$shm")
d=$(basename "$disk")

lines=$(wc -l <"$shm/in.hex" | tr -d ' ')
echo "file: $firmware, $lines lines; median of $rounds rounds of $runs runs each, ms per run"
echo "in a tmpfs folder:"
echo "  keyloom-cli set-key round trip:  $(ms "keyloom_run.$s")"
echo "  srec_cat parse and rewrite:      $(ms "srec_run.$s")"
echo "  python3 intelhex:                $(ms "intelhex_run.$s")"
echo "  starting a process (/bin/true):  $(ms "true_run.$s"), part of every figure above"
echo "  srec_cat / keyloom-cli: $(ratio "srec_run.$s" "keyloom_run.$s")  (target at least 2)"
echo "  intelhex / keyloom-cli: $(ratio "intelhex_run.$s" "keyloom_run.$s")  (target at least 12)"
echo "on the disk ($(df -T "$disk" | awk 'NR == 2 { print $2 }')):"
echo "  keyloom-cli set-key round trip:  $(ms "keyloom_run.$d")"
echo "  durable save floor:              $(ms "floor_run.$d")"
echo "  keyloom-cli / floor: $(ratio "keyloom_run.$d" "floor_run.$d")  (target at most 1.3)"
