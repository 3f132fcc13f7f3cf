#!/usr/bin/env bash
# Runs a Windows program under wine in a scratch prefix of its own (created on first use):
#   tests/windows/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# KEYLOOM_WINEPREFIX names the prefix (default: a folder under /tmp for this user). Wine's own
# debugging output is off, and no Mono or Gecko installer is offered.
set -euo pipefail
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export WINEPREFIX=${KEYLOOM_WINEPREFIX:-${TMPDIR:-/tmp}/keyloom-wine-$(id -u)}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One creation at a time when tests start in parallel.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# The server is started here, away from the caller's output: one that a program starts keeps
# that program's output open until it ends, and ctest would wait for it.
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=wineserver
"$server" -p5 </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"
