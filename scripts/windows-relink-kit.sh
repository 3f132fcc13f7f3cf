#!/usr/bin/env bash
# Puts what a user needs to link keyloom.exe again against another build of Qt (the LGPL's
# right for a program linked statically with Qt) into a folder: the program's own object files
# and libraries, and relink.sh with the link command, Qt's folder as its one argument.
#   scripts/windows-relink-kit.sh BUILD_FOLDER KIT_FOLDER
set -euo pipefail
build=$(realpath "$1")
kit=$(realpath -m "$2")
link=$build/app/CMakeFiles/keyloom.dir/link.txt
# Qt's folder: the one above lib/cmake/Qt6, where the build found Qt.
qt=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
qt=${qt%/lib/cmake/Qt6}
rm -rf "$kit" && mkdir -p "$kit/objects"
# The link command runs in the app folder of the build: its relative names start there. It is
# the last line of link.txt (the lines before it pack the objects into an archive, which the
# kit takes whole); its response files (@file) are read into it.
cd "$build/app"
words=()
for word in $(tail -n 1 "$link"); do
    if [[ $word == @* ]]; then
        for inner in $(cat "${word#@}"); do words+=("${inner//\"/}"); done
    else
        words+=("$word")
    fi
done
command=()
skip=0
for word in "${words[@]}"; do
    if [ "$skip" = 1 ]; then
        skip=0
    elif [ "$word" = -o ]; then
        command+=(-o '"$kit/keyloom.exe"')
        skip=1
    elif [[ $word == -Wl,--out-implib,* ]]; then
        continue
    elif [ -f "$word" ] && case $(realpath "$word") in "$build"/*) true ;; *) false ;; esac; then
        copy=objects/$(realpath --relative-to="$build" "$word" | tr / _)
        cp "$word" "$kit/$copy"
        command+=("\"\$kit/$copy\"")
    elif [ -n "$qt" ] && [[ $word == *"$qt"* ]]; then
        command+=("\"${word//$qt/\$qt}\"")
    else
        command+=("$word")
    fi
done
{
    echo '#!/bin/sh'
    echo '# Links keyloom.exe again from the objects beside this script and the Qt given as the'
    echo '# only argument (a static MinGW-w64 build of Qt 6.4, configured like the one used here).'
    echo 'set -e'
    echo 'kit=$(cd "$(dirname "$0")" && pwd)'
    echo 'qt=${1:?usage: relink.sh QT_FOLDER}'
    echo "${command[*]}"
} >"$kit/relink.sh"
chmod +x "$kit/relink.sh"
