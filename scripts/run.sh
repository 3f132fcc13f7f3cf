#!/usr/bin/env bash
# Installs what is missing, builds Keyloom and starts it. Extra arguments go to the program
# (for example: --folder ~/keyboards).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYLOOM_TESTS=OFF -DKEYLOOM_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target keyloom keyloom-cli
exec "$root/build/app/keyloom" "$@"
