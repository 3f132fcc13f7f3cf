#!/bin/bash
# Times, on one HEX file, the keyloom-cli round trip (open, recognise, read the key map, write
# it back, stamp, save through a temporary file) twice (and, once, a command it refuses):
#  - in a tmpfs folder (/dev/shm), where no sync reaches a disk, against a plain
#    parse-and-rewrite of the same file by srec_cat (srecord) and by Python's intelhex;
#  - in a folder on the disk, against bench/durable_save, the floor of a durable save (read,
#    write a temporary file, fdatasync, rename, fsync the folder).
# Prints the median per run of each and the ratios, of the wall-clock time and of the CPU time
# (user and system) the runs took: on a loaded machine the wall clock grows with the load, the
# CPU time much less.
#
#   bench/roundtrip.sh [KEYLOOM_CLI] [RUNS] [FIRMWARE] [ROUNDS]
#
# KEYLOOM_CLI defaults to build-files-rel/cli/keyloom-cli, then build/cli/keyloom-cli (the
# durable_save program is looked for beside it, in ../bench); RUNS to 30; FIRMWARE to
# tessit-custom (any name that `keyloom-cli new` knows); ROUNDS to 5. The tools take turns,
# ROUNDS times RUNS runs each, and the median round of each tool counts. DISK_DIR names the
# folder on the disk to work in (default /var/tmp); a stripped copy of keyloom-cli is made there.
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
# The tool is timed as the package installs it, stripped (CPACK_STRIP_FILES): the build tree's
# copy carries some 50 MB of debug information, and starting it takes longer for that alone.
if command -v strip >/dev/null; then
    strip -o "$disk/keyloom-cli" "$cli"
    cli=$disk/keyloom-cli
fi
cp "$shm/in.hex" "$disk/in.hex"

# Seconds (with fractions) that RUNS runs of a command take: wall clock, then user and system
# CPU time of the runs.
# A run that fails leaves the file failed behind and its message on the script's standard error.
exec 4>&2
time_runs() {
    local TIMEFORMAT='%3R %3U %3S'
    { time (
        i=0
        while [ "$i" -lt "$runs" ]; do
            "$@" >/dev/null 2>&1 || { echo "roundtrip.sh: failed: $*" >&4; touch "$shm/failed"; exit 1; }
            i=$((i + 1))
        done
    ); } 2>&1
}

# Each takes the folder to work in.
keyloom_run() { "$cli" set-key "$1/in.hex" --layer 0 --position 0 --key A -o "$1/keyloom.hex" --force; }
# A command that is refused (its file is missing): the path of every error message.
refused_run() { ! "$cli" set-key "$1/missing.hex" --layer 0 --position 0 --key A -o "$1/refused.hex"; }
floor_run() { "$floor_save" "$1/in.hex" "$1/floor.hex"; }
srec_run() { srec_cat "$1/in.hex" -intel -o "$1/srec.hex" -intel -line-length=44; }
intelhex_run() {
    "$python" -c 'import sys, intelhex; intelhex.IntelHex(sys.argv[1]).write_hex_file(sys.argv[2])' \
        "$1/in.hex" "$1/intelhex.hex"
}
true_run() { /bin/true; }

# One line of times per tool, one time per round, taken in turns.
tools="keyloom_run:$shm refused_run:$shm srec_run:$shm intelhex_run:$shm true_run:$shm keyloom_run:$disk floor_run:$disk"
round=0
while [ "$round" -lt "$rounds" ]; do
    for t in $tools; do
        name=${t%%:*}.$(basename "${t#*:}")
        read -r wall user sys < <(time_runs "${t%%:*}" "${t#*:}")
        [ ! -e "$shm/failed" ] || exit 1
        echo "$wall" >>"$shm/times.$name"
        echo "$user + $sys" | bc -l >>"$shm/cpu.$name"
    done
    round=$((round + 1))
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Milliseconds per run and ratios; KIND is times (wall clock) or cpu.
ms() { printf '%.2f' "$(echo "$(median "$shm/$2.$1") * 1000 / $runs" | bc -l)"; }
ratio() { printf '%.2f' "$(echo "$(median "$shm/$3.$1") / $(median "$shm/$3.$2")" | bc -l)"; }
both() { echo "$(ms "$1" times) ($(ms "$1" cpu) CPU)"; }
ratios() { echo "$(ratio "$1" "$2" times) ($(ratio "$1" "$2" cpu) CPU)"; }
s=$(basename "$shm")
d=$(basename "$disk")

lines=$(wc -l <"$shm/in.hex" | tr -d ' ')
echo "file: $firmware, $lines lines; median of $rounds rounds of $runs runs each, ms per run"
echo "(wall clock, then in brackets the CPU time, user and system, of the runs)"
echo "in a tmpfs folder:"
echo "  keyloom-cli set-key round trip:  $(both "keyloom_run.$s")"
echo "  srec_cat parse and rewrite:      $(both "srec_run.$s")"
echo "  python3 intelhex:                $(both "intelhex_run.$s")"
echo "  starting a process (/bin/true):  $(both "true_run.$s"), part of every figure above"
echo "  keyloom-cli refusing a missing file: $(both "refused_run.$s")"
echo "  srec_cat / keyloom-cli: $(ratios "srec_run.$s" "keyloom_run.$s")  (target at least 2)"
echo "  intelhex / keyloom-cli: $(ratios "intelhex_run.$s" "keyloom_run.$s")  (target at least 12)"
echo "on the disk ($(df -T "$disk" | awk 'NR == 2 { print $2 }')):"
echo "  keyloom-cli set-key round trip:  $(both "keyloom_run.$d")"
echo "  durable save floor:              $(both "floor_run.$d")"
echo "  keyloom-cli / floor: $(ratios "keyloom_run.$d" "floor_run.$d")  (target at most 1.3)"
