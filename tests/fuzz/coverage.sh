#!/usr/bin/env bash
# How deep the committed corpora reach: builds the fuzz targets with clang's source-based
# coverage (no sanitizers), runs each target once over every input of its corpus in
# tests/fuzz/corpus/ (no fuzzing) and prints the line coverage of each core folder that reads
# outside data, over all targets together.
#
#   tests/fuzz/coverage.sh [CORPUS_ROOT]
#
# CORPUS_ROOT holds one folder per corpus (default tests/fuzz/corpus); point it at a campaign's
# output to see what a campaign adds. COVERAGE_BUILD names the build folder (default
# build-fuzz-coverage); COVERAGE_MIN=N fails the script when a folder stays below N % of lines.
# COVERAGE_SHOW=PART prints the lines, with their counts, of every file whose name contains
# PART ("core/rgb/", "keymap_codec.cpp"): what no input reached.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${COVERAGE_BUILD:-$root/build-fuzz-coverage}
corpora=${1:-$root/tests/fuzz/corpus}
folders=(image files exchange restore macros staticmacros rgb keymap)

# The targets (tests/fuzz/targets.txt) and their build.
source "$root/tests/fuzz/common.sh"

fuzz_build "$build" "$(nproc)" -DKEYLOOM_FUZZ_COVERAGE=ON

profiles=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-coverage.XXXXXX")
trap 'rm -rf "$profiles"' EXIT

binaries=()
for entry in "${targets[@]}"; do
    read -r name corpus _ <<<"$entry"
    binary=$build/tests/fuzz/${name}_fuzz
    # -runs=0 runs the inputs of the folder once each and stops; nothing is written to it.
    LLVM_PROFILE_FILE="$profiles/$name-%p.profraw" "$binary" -runs=0 "$corpora/$corpus" \
        >"$profiles/$name.log" 2>&1 || {
        echo "coverage.sh: $name failed on its corpus (log below)" >&2
        tail -20 "$profiles/$name.log" >&2
        exit 1
    }
    inputs=$(find "$corpora/$corpus" -type f | wc -l)
    echo "$name: $inputs inputs replayed"
    binaries+=("$binary")
done
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
# llvm-cov takes the first binary as it is and every other after -object.
objects=("${binaries[0]}")
for binary in "${binaries[@]:1}"; do objects+=(-object "$binary"); done

# Per-file line counts summed by folder. The names in the coverage data are as the compiler
# saw them (relative to the build folder when ccache rewrote them), so folders are matched by
# their "core/NAME/" part. Each target defines LLVMFuzzerTestOneInput, which llvm-cov reports as
# mismatched data: that concerns the targets' own files, not the core's.
llvm-cov-14 export "${objects[@]}" -instr-profile="$profiles/all.profdata" -summary-only \
    2>/dev/null >"$profiles/summary.json"
status=0
python3 - "$profiles/summary.json" "${COVERAGE_MIN:-0}" "${folders[@]}" <<'PY' || status=1
import json, sys
summary, minimum, folders = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
files = json.load(open(summary))["data"][0]["files"]
print(f"{'lines of':22} {'covered':>8} {'total':>8} {'percent':>8}")
below = False
for folder in folders:
    part = f"core/{folder}/"
    lines = [f["summary"]["lines"] for f in files if part in f["filename"]]
    covered = sum(l["covered"] for l in lines)
    total = sum(l["count"] for l in lines)
    percent = 100 * covered / total if total else 0
    print(f"{'core/' + folder:22} {covered:8} {total:8} {percent:7.1f}%")
    below |= percent < minimum
sys.exit(1 if below else 0)
PY
if [ -n "${COVERAGE_SHOW:-}" ]; then
    # One text file per source under the output folder, named after the source's path.
    llvm-cov-14 show "${objects[@]}" -instr-profile="$profiles/all.profdata" -format=text \
        -output-dir="$profiles/show" 2>/dev/null
    find "$profiles/show" -type f -path "*$COVERAGE_SHOW*" | sort | xargs -r cat
fi
exit "$status"
