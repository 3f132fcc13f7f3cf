#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each from its committed seed corpus in tests/fuzz/corpus/:
#
#   tests/fuzz/run.sh SECONDS [TARGET...]     each target for SECONDS seconds
#   tests/fuzz/run.sh --runs N [TARGET...]    each target for N runs (the test command's check)
#
# TARGET names a target without "_fuzz" (image_load, user_data, ...); default all. New inputs
# go to a scratch folder, never into the committed corpus. A crash stops the script with the
# input saved under the scratch folder; it then becomes a regular test with that input as its
# fixture. FUZZ_BUILD names the build folder (default build-fuzz); FUZZ_KEEP=1 keeps the
# scratch folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}

if [ $# -lt 1 ]; then
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
if [ "$1" = "--runs" ]; then
    [ $# -ge 2 ] || { echo "run.sh: --runs needs a number" >&2; exit 2; }
    limit=(-runs="$2")
    shift 2
else
    limit=(-max_total_time="$1")
    shift
fi

# The targets (tests/fuzz/targets.txt) and their build.
source "$root/tests/fuzz/common.sh"
chosen=("$@")

fuzz_build "$build" "$(nproc)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-fuzz.XXXXXX")
[ "${FUZZ_KEEP:-0}" = 1 ] || trap 'rm -rf "$scratch"' EXIT

status=0
for entry in "${targets[@]}"; do
    read -r name seeds maxlen <<<"$entry"
    if [ ${#chosen[@]} -gt 0 ] && [[ ! " ${chosen[*]} " == *" $name "* ]]; then continue; fi
    mkdir -p "$scratch/$name"
    dict=()
    case "$name" in
        names) ;;
        user_data_json) dict=(-dict="$root/tests/fuzz/json.dict") ;;
        *) dict=(-dict="$root/tests/fuzz/hex.dict") ;;
    esac
    log="$scratch/$name.log"
    if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        "$build/tests/fuzz/${name}_fuzz" "${limit[@]}" -max_len="$maxlen" "${dict[@]}" \
        -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
        "$scratch/$name" "$root/tests/fuzz/corpus/$seeds" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
        echo "$name: ${runs:-?} runs in ${secs:-?} s, no crash"
    else
        echo "$name: CRASH (log $log)" >&2
        grep -E 'ERROR|invariant|SUMMARY|Test unit written' "$log" | head -5 >&2 || true
        FUZZ_KEEP=1
        status=1
    fi
done
if [ "$status" -ne 0 ]; then
    trap - EXIT
    echo "inputs and logs kept in $scratch" >&2
fi
exit "$status"
