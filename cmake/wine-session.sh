#!/usr/bin/env bash
# The Wine prefix of the `windows` test tier:
#   cmake/wine-session.sh prefix          make $KRAPIK_WINE_PREFIX once
set -euo pipefail

export WINEPREFIX=$KRAPIK_WINE_PREFIX WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="

make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9> "$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.krapik-ready" ]; then
    rm -rf "$WINEPREFIX"
    # Booting needs a display only for the windows it never shows.
    DISPLAY= wineboot -i > /dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.krapik-ready"
  fi
  flock -u 9
}

case "${1:-}" in
  prefix)
    make_prefix
    ;;
  *)
    echo "usage: $0 prefix" >&2
    exit 2
    ;;
esac
