#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a scratch root and
# checks it as a desktop would meet it: every file in its place, the desktop entry and the
# metainfo valid, the installed programs running, the control fields right, lintian quiet.
#
#   tests/packaging/check_package.sh [BUILD_DIR]      (default: build-test)
#
# Prints one line per check and a summary; exits 1 when a check failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-test}" && pwd) || exit 1

failures=0
pass() { printf '  pass  %s\n' "$1"; }
fail() {
    printf '  FAIL  %s\n' "$1"
    [ -n "${2:-}" ] && printf '%s\n' "$2" | sed 's/^/        /'
    failures=$((failures + 1))
}
check() {  # check NAME COMMAND...: passes when the command succeeds; shows its output if not
    local name=$1 out
    shift
    if out=$("$@" 2>&1); then pass "$name"; else fail "$name" "$out"; fi
}

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
app_id=$(cache_value KEYLOOM_APP_ID)
[ -n "$version" ] && [ -n "$app_id" ] || { echo "check_package: $build is not a configured build folder"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

echo "== Debian package"
rm -f "$build"/keyloom_*.deb
if ! out=$(cd "$build" && cpack -G DEB 2>&1); then
    fail "cpack -G DEB" "$out"
    echo "== package checks: FAILED (no package)"
    exit 1
fi
deb=$(ls "$build"/keyloom_"$version"_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { fail "package keyloom_${version}_ARCH.deb written" "$out"; exit 1; }
pass "cpack -G DEB wrote $(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {  # expect_field FIELD PATTERN [WHAT]: the field matches the extended regex
    local value
    value=$(field "$1")
    if grep -Eq -- "$2" <<<"$value"; then
        pass "control $1: ${3:-$value}"
    else
        fail "control $1 matches /$2/" "$value"
    fi
}
expect_field Package '^keyloom$'
expect_field Version "^${version//./\\.}$"
expect_field Architecture "^$(dpkg --print-architecture)$"
expect_field Maintainer '^Keyloom developers <[^<>@ ]+@[^<>@ ]+>$'
expect_field Section '^utils$'
expect_field Priority '^optional$'
expect_field Recommends '(^|, )dfu-programmer($|[ ,])'
for dep in fonts-nanum libqt6core6 libqt6gui6 libqt6widgets6 libstdc\\+\\+6 libc6; do
    expect_field Depends "(^|, )$dep( |,|$)" "${dep//\\/}"
done
description=$(field Description)
if [ -n "$(head -n 1 <<<"$description")" ] && [ "$(wc -l <<<"$description")" -gt 1 ] &&
    ! awk 'length > 80 { exit 1 }' <<<"$description"; then
    fail "control Description: a summary and a long text of lines within 80 columns" "$description"
else
    pass "control Description: a summary and a long text"
fi

echo "== files in the scratch root"
dest=$scratch/root
dpkg -x "$deb" "$dest" || { fail "dpkg -x"; exit 1; }
usr=$dest/usr
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
rule=$usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules
for f in bin/keyloom bin/keyloom-cli; do
    check "/usr/$f is an executable" test -x "$usr/$f"
done
for f in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/icons/hicolor/scalable/apps/keyloom.svg share/icons/hicolor/256x256/apps/keyloom.png \
    share/mime/packages/keyloom.xml lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules \
    share/man/man1/keyloom.1.gz share/man/man1/keyloom-cli.1.gz \
    share/doc/keyloom/copyright share/doc/keyloom/changelog.gz; do
    check "/usr/$f" test -s "$usr/$f"
done

# The desktop entry starts an installed program and names an installed icon; the metainfo
# names the desktop entry.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "desktop Exec=$exec_line runs an installed program with the file" \
    bash -c '[ "$1" = "keyloom %f" ] && [ -x "$2/bin/keyloom" ]' _ "$exec_line" "$usr"
check "desktop Icon=$icon is in the hicolor theme" \
    test -s "$usr/share/icons/hicolor/256x256/apps/$icon.png" -a \
    -s "$usr/share/icons/hicolor/scalable/apps/$icon.svg"
check "desktop Name, Categories and MimeType" grep -qx -e 'Name=Keyloom' "$desktop"
check "desktop Categories=Utility;Development;" grep -qx 'Categories=Utility;Development;' "$desktop"
check "desktop MimeType is the one the MIME package defines" bash -c \
    'grep -qx "MimeType=text/x-ihex;" "$1" && grep -q "type=\"text/x-ihex\"" "$2"' \
    _ "$desktop" "$usr/share/mime/packages/keyloom.xml"
check "metainfo launches $app_id.desktop" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "metainfo has a screenshot" grep -q '<screenshot type="default">' "$metainfo"
png_size=$(od -An -tu1 -j16 -N8 "$usr/share/icons/hicolor/256x256/apps/keyloom.png" | tr -s ' ')
check "icon PNG is 256 x 256" test "$png_size" = " 0 0 1 0 0 0 1 0"
check "udev rule gives the seat's user the DFU bootloader 03eb:2ff4" grep -qx \
    'SUBSYSTEM=="usb", ATTR{idVendor}=="03eb", ATTR{idProduct}=="2ff4", TAG+="uaccess"' "$rule"
for page in keyloom keyloom-cli; do
    check "man page $page renders without warnings" bash -c \
        'out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null) && [ -z "$out" ] || { echo "$out"; exit 1; }' \
        _ "$usr/share/man/man1/$page.1.gz"
done
check "keyloom-cli man page lists every command" bash -c \
    'page=$(zcat "$1" | sed "s/\\\\-/-/g")
     for c in $("$2" --help | sed -n "/^Subcommands:/,\$s/^  \([a-z-]*\) .*/\1/p"); do
         grep -qx "\.SS $c" <<<"$page" || { echo "missing $c"; exit 1; }
     done' _ "$usr/share/man/man1/keyloom-cli.1.gz" "$usr/bin/keyloom-cli"

echo "== validators"
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
check "appstreamcli validate-tree --no-net" appstreamcli validate-tree --no-net "$dest"
check "lintian: no errors or warnings" lintian --fail-on error,warning "$deb"

echo "== installed programs"
work=$scratch/work
mkdir -p "$work"
check "keyloom-cli new + info on a template-made file" bash -c \
    '"$1/bin/keyloom-cli" new orvane -o "$2/orvane.hex" >/dev/null &&
     "$1/bin/keyloom-cli" info "$2/orvane.hex" | grep -q "\"firmware\": \"Orvane v0.9\""' \
    _ "$usr" "$work"
check "keyloom --version" bash -c '[ "$("$1/bin/keyloom" --version)" = "keyloom $2" ]' \
    _ "$usr" "$version"
check "keyloom --help names --folder" bash -c '"$1/bin/keyloom" --help | grep -q -- "--folder"' _ "$usr"
export QT_QPA_PLATFORM=offscreen
check "keyloom --folder DIR starts and ends" bash -c \
    'timeout 60 "$1/bin/keyloom" --folder "$2" --quit-after-start && [ ! -e "$2/.keyloom.lock" ]' \
    _ "$usr" "$work"
# An original firmware opens without a question (a question would wait for an answer).
check "keyloom DIR/FILE.hex starts on the file and ends" bash -c \
    'timeout 60 "$1/bin/keyloom" "$2/orvane.hex" --quit-after-start && [ ! -e "$2/.keyloom.lock" ]' \
    _ "$usr" "$work"

# Installed under a folder the user cannot write: the user's data folder is the program folder.
home=$scratch/home
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod a-w "$usr/bin"
    as_user=()
fi
check "a read-only program folder falls back to \$XDG_DATA_HOME/keyloom" bash -c \
    'HOME="$1" XDG_DATA_HOME="$1/data" XDG_RUNTIME_DIR= timeout 60 "${@:3}" "$2/bin/keyloom" \
         --quit-after-start 2>/dev/null && [ -d "$1/data/keyloom" ] && [ ! -e "$2/bin/.keyloom.lock" ]' \
    _ "$home" "$usr" "${as_user[@]}"
chmod -R u+w "$usr/bin" 2>/dev/null

if [ "$failures" -eq 0 ]; then
    echo "== package checks: all passed ($(basename "$deb"))"
else
    echo "== package checks: $failures FAILED"
    exit 1
fi
