#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, as the `windows` test tier
# does (the build's emulator for its tests):
#   cmake/wine-run.sh <program.exe> [arguments...]
# The environment names what the program needs:
#   KRAPIK_WINE_PREFIX   the tier's own Wine prefix (made here on first use)
#   KRAPIK_WINE_DLLS     folders of the DLLs it loads (Qt's, MinGW's), ':' between
#   KRAPIK_WINE_SESSION  a file naming the display of the tier's X server
#                        (cmake/wine-session.sh); without it the program gets an
#                        Xvfb of its own.
# A failure prints the command that replays it.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift

export WINEPREFIX=$KRAPIK_WINE_PREFIX WINEDEBUG=-all WINEARCH=win64
# No prompt to install Mono or Gecko, which the programs do not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
winepath=
IFS=: read -r -a folders <<< "${KRAPIK_WINE_DLLS:-}"
for folder in "${folders[@]}"; do
  [ -n "$folder" ] && winepath+="Z:${folder//\//\\};"
done
export WINEPATH=$winepath

"$here/wine-session.sh" prefix

status=0
if [ -n "${KRAPIK_WINE_SESSION:-}" ] && [ -f "$KRAPIK_WINE_SESSION" ]; then
  DISPLAY=$(cat "$KRAPIK_WINE_SESSION") wine "$program" "$@" || status=$?
else
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'wine "$@"; status=$?; wineserver -w; exit $status' _ \
    "$program" "$@" || status=$?
fi

if [ "$status" -ne 0 ]; then
  replay=(KRAPIK_WINE_PREFIX="$KRAPIK_WINE_PREFIX" KRAPIK_WINE_DLLS="${KRAPIK_WINE_DLLS:-}")
  [ -n "${QT_QPA_PLATFORM:-}" ] && replay+=(QT_QPA_PLATFORM="$QT_QPA_PLATFORM")
  printf >&2 '%s: status %d; replay with:\n ' "$(basename "$program")" "$status"
  printf >&2 ' %q' "${replay[@]}" "$0" "$program" "$@"
  printf >&2 '\n'
fi
exit "$status"
