#!/usr/bin/env bash
# Puts what a user needs to link keyloom.exe again against another build of Qt (the LGPL's
# right for a program linked statically with Qt) into a folder: the program's own object files
# and libraries, and relink.sh with the link command, Qt's folder as its one argument.
#   scripts/windows-relink-kit.sh BUILD_FOLDER KIT_FOLDER
set -euo pipefail
build=$(realpath "$1")
kit=$(realpath -m "$2")
link=$build/app/CMakeFiles/keyloom.dir/link.txt
qt=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt" | cut -d';' -f1)
mkdir -p "$kit/objects"
command=()
# The link command runs in the app folder of the build: its relative names start there.
cd "$build/app"
for word in $(cat "$link"); do
    if [ -f "$word" ] && case $(realpath "$word") in "$build"/*) true ;; *) false ;; esac; then
        copy=objects/$(realpath --relative-to="$build" "$word" | tr / _)
        cp "$word" "$kit/$copy"
        command+=("\"\$kit/$copy\"")
    elif [ "$word" = -o ]; then
        command+=(-o)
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
    echo "${command[*]}" | sed 's/ -o [^ ]*/ -o "$kit\/keyloom.exe"/'
} >"$kit/relink.sh"
chmod +x "$kit/relink.sh"
