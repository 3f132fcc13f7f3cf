#!/usr/bin/env bash
# Installs what is missing, builds the program and keyloom-cli (no tests, no benchmarks) and
# writes the Debian package build-package/keyloom_VERSION_ARCH.deb. Install it with
#   sudo apt install ./build-package/keyloom_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-package" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKEYLOOM_TESTS=OFF -DKEYLOOM_BENCH=OFF >/dev/null
cmake --build "$root/build-package" -j"$(nproc)"
rm -f "$root"/build-package/keyloom_*.deb
(cd "$root/build-package" && cpack -G DEB >/dev/null)
ls "$root"/build-package/keyloom_*.deb
