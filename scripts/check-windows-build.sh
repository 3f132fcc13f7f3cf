#!/usr/bin/env bash
# Cross-compiles the core (no Qt) and the Windows keyboard hook backend with Debian's MinGW-w64
# g++, and links a small program over them, to prove they build for Windows. Nothing is run.
#   scripts/check-windows-build.sh [OUTPUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-mingw}
cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
ar=${MINGW_AR:-x86_64-w64-mingw32-ar}
if ! command -v "$cxx" >/dev/null; then
    echo "check-windows-build: $cxx not found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(ccache); fi
flags=(-std=c++20 -Wall -Wextra -Werror -O0 -I"$root")
# The core's JSON library is header-only: its headers, and only those, join the include path
# (the folder /usr/include itself holds Linux headers that must not shadow MinGW's).
if [ -d /usr/include/nlohmann ]; then
    mkdir -p "$out/include"
    ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
    flags+=(-isystem "$out/include")
fi

mkdir -p "$out/obj"
rm -f "$out"/obj/*.o
cd "$root"
mapfile -t sources < <(find core -name '*.cpp' | sort)
# The Windows backends that build without Qt (there is no Qt for MinGW here); one that includes a
# Qt header, directly or through a platform header, is named and left out.
for f in $(find platform/windows -name '*.cpp' | sort); do
    if "$cxx" "${flags[@]}" -M -MG "$f" | tr ' \\' '\n\n' | grep -qE '^Q[A-Za-z]+$|^Qt[A-Za-z]*/'; then
        echo "check-windows-build: $f needs Qt, not built here"
    else
        sources+=("$f")
    fi
done
export out cxx
printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc)" -I{} sh -c '"$@" -c "$0" -o "$out/obj/$(echo "$0" | tr / _).o"' \
        {} "${launcher[@]}" "$cxx" "${flags[@]}"
rm -f "$out/libkeyloom_windows.a"
"$ar" rcs "$out/libkeyloom_windows.a" "$out"/obj/*.o
"${launcher[@]}" "$cxx" "${flags[@]}" tests/windows/hook_build_check.cpp \
    -L"$out" -lkeyloom_windows -luser32 -lkernel32 -static -o "$out/hook_build_check.exe"
echo "check-windows-build: ${#sources[@]} sources and hook_build_check.exe built for Windows"
