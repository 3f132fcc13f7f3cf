#!/usr/bin/env bash
# What one run of a fuzz target costs, counted in instructions (repeatable on a busy machine,
# unlike runs per second): builds the targets without sanitizers, replays each corpus under
# callgrind, counting only inside LLVMFuzzerTestOneInput, once with every input run once and
# once with every input run three times; the difference over twice the inputs is the cost of a
# run with the target's one-time set-up (fresh images, key tables) left out.
#
#   tests/fuzz/cost.sh [TARGET...]     default: every target
#
# TARGET names a target without "_fuzz". COST_BUILD names the build folder (default
# build-fuzz-plain); COST_CORPUS a corpus root to replay instead of tests/fuzz/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${COST_BUILD:-$root/build-fuzz-plain}
corpora=${COST_CORPUS:-$root/tests/fuzz/corpus}

# The targets (tests/fuzz/targets.txt) and their build.
source "$root/tests/fuzz/common.sh"
chosen=("$@")

fuzz_build "$build" "${COST_JOBS:-2}" -DKEYLOOM_FUZZ_PLAIN=ON

scratch=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Instructions counted inside the target over a replay of the inputs, each run `times` times.
counted() {
    local binary=$1 times=$2
    shift 2
    valgrind --tool=callgrind --toggle-collect=LLVMFuzzerTestOneInput \
        --callgrind-out-file="$scratch/out" "$binary" -runs="$times" "$@" \
        >"$scratch/log" 2>&1 || {
        echo "cost.sh: $binary failed (log below)" >&2
        tail -20 "$scratch/log" >&2
        exit 1
    }
    sed -n 's/^summary: *//p' "$scratch/out"
}

printf '%-16s %7s %16s\n' target inputs instructions/run
for entry in "${targets[@]}"; do
    read -r name corpus _ <<<"$entry"
    if [ ${#chosen[@]} -gt 0 ] && [[ ! " ${chosen[*]} " == *" $name "* ]]; then continue; fi
    mapfile -t inputs < <(find "$corpora/$corpus" -type f | sort)
    binary=$build/tests/fuzz/${name}_fuzz
    once=$(counted "$binary" 1 "${inputs[@]}")
    thrice=$(counted "$binary" 3 "${inputs[@]}")
    printf '%-16s %7d %16d\n' "$name" "${#inputs[@]}" $(((thrice - once) / (2 * ${#inputs[@]})))
done
