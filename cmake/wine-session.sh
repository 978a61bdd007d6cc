#!/usr/bin/env bash
# The X server and the Wine prefix of the `windows` test tier:
#   cmake/wine-session.sh prefix          make $KRAPIK_WINE_PREFIX once
#   cmake/wine-session.sh start <file>    start an Xvfb and a lasting wineserver,
#                                         and write the display's name to <file>
#   cmake/wine-session.sh stop <file>     stop both
# Starting Wine once for the tier saves each test its start-up (seconds).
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
  start)
    file=$2
    make_prefix
    # -displayfd picks a free display and names it once it is ready.
    read_fd=$(mktemp -u)
    mkfifo "$read_fd"
    setsid Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp 7> "$read_fd" > /dev/null 2>&1 &
    echo $! > "$file.xvfb"
    number=
    read -r -t 30 number < "$read_fd" || true
    rm -f "$read_fd"
    if [ -z "$number" ]; then
      echo "wine-session.sh: Xvfb did not start" >&2
      exit 1
    fi
    export DISPLAY=:$number
    # A lasting server: the tests start their programs into it.
    setsid wineserver -p > /dev/null 2>&1 < /dev/null || true
    wine cmd /c exit 0 > /dev/null 2>&1 || true
    # Wine's first program may see the pointer at the screen's centre until it moves.
    xdotool mousemove 1 1 mousemove 0 0 || true
    echo "$DISPLAY" > "$file"
    ;;
  stop)
    file=$2
    wineserver -k 2> /dev/null || true
    if [ -f "$file.xvfb" ]; then
      kill "$(cat "$file.xvfb")" 2> /dev/null || true
    fi
    rm -f "$file" "$file.xvfb"
    ;;
  *)
    echo "usage: $0 prefix | start <file> | stop <file>" >&2
    exit 2
    ;;
esac
