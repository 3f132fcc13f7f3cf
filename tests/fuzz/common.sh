# Sourced by the fuzz scripts (run.sh, coverage.sh, cost.sh), with root set to the tree.

# targets: one entry "NAME CORPUS LONGEST" per fuzz target, from tests/fuzz/targets.txt.
targets=()
while read -r line; do
    [ -n "$line" ] && [ "${line:0:1}" != "#" ] && targets+=("$line")
done <"$root/tests/fuzz/targets.txt"

# fuzz_build BUILD JOBS [CMAKE OPTION...]: the fuzz targets built with clang 14 in BUILD
# (configured once, with the options given).
fuzz_build() {
    local build=$1 jobs=$2
    shift 2
    if [ ! -f "$build/CMakeCache.txt" ]; then
        CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DKEYLOOM_FUZZ=ON "$@" >/dev/null
    fi
    cmake --build "$build" -j"$jobs" >/dev/null
}
