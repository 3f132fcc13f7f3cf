#!/usr/bin/env bash
# Installs the Debian 12 packages Keyloom needs to build, test and run; only the missing ones.
# Further package names given as arguments are installed the same way (a script that needs more
# than the test command, such as the whole Windows build, names them).
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev
    fonts-nanum
    python3 srecord python3-intelhex
    clang-14 libclang-rt-14-dev
    xvfb xauth
    libx11-dev libxtst-dev libxcb1-dev
    g++-mingw-w64-x86-64-posix googletest wine64
    weston qt6-wayland xwayland
    dpkg-dev zip
    dfu-programmer
    librsvg2-bin poppler-utils libxml2-utils
    desktop-file-utils appstream lintian man-db
    libxcb-damage0-dev libxcb-xtest0-dev
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
