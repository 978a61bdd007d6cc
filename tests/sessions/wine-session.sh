#!/usr/bin/env bash
# The Wine prefixes of the `windows` test tier and their sessions:
#   tests/sessions/wine-session.sh prefix    make $KRAPIK_WINE_PREFIX once
#   tests/sessions/wine-session.sh start     print the display of the prefix's session,
#                                   starting it where none runs: an Xvfb and a
#                                   wineserver that stays, with Wine's desktop
#                                   and services up, so that a test starts one
#                                   Windows process and not a whole Wine; and set
#                                   the prefix to the scale asked for
#                                   ($KRAPIK_WINE_SCALE)
#   tests/sessions/wine-session.sh release   end the session, for a test that shows its
#                                   programs on an X server of its own (Wine
#                                   keeps the screens of the display it started on),
#                                   and set the prefix to the scale asked for
#   tests/sessions/wine-session.sh stop      end the session (the tier's last step)
set -euo pipefail

# shellcheck source=tests/sessions/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
# "<display> <Xvfb's pid>" of the running session.
session=$WINEPREFIX.session
# The scale, in per cent, the prefix's registry is set to.
scale_marker=$WINEPREFIX/.krapik-scale

locked() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9> "$WINEPREFIX.lock"
  flock 9
}

make_prefix() {
  if [ ! -f "$WINEPREFIX/.krapik-ready" ]; then
    rm -rf "$WINEPREFIX"
    # Booting needs a display only for the windows it never shows.
    DISPLAY= wineboot -i > /dev/null 2>&1
    wineserver -w
    echo 100 > "$scale_marker"
    touch "$WINEPREFIX/.krapik-ready"
  fi
}

# Windows' LogPixels for the scale asked for (96 at 100 %), which every
# Windows process reads as it starts: a prefix serves one scale at a time and
# a test at another sets it again, a change noticed through the marker.
set_scale() {
  [ "$(cat "$scale_marker" 2> /dev/null)" != "$KRAPIK_WINE_SCALE" ] || return 0
  DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d $((96 * KRAPIK_WINE_SCALE / 100)) /f < /dev/null > /dev/null 2>&1 9>&-
  # Without a session, the Wine that reg started (its services still coming
  # up, with no display) must not be the one the test's program joins: it
  # ends here, writing the registry as it goes.
  if [ ! -f "$session" ]; then
    wineserver -k 2> /dev/null || true
    wineserver -w 2> /dev/null || true
  fi
  echo "$KRAPIK_WINE_SCALE" > "$scale_marker"
}

end_session() {
  wineserver -k 2> /dev/null || true
  wineserver -w 2> /dev/null || true
  if [ -f "$session" ]; then
    read -r _ pid < "$session" || true
    [ -z "${pid:-}" ] || kill "$pid" 2> /dev/null || true
    rm -f "$session"
  fi
}

start_session() {
  if [ -f "$session" ]; then
    read -r display pid < "$session" || true
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2> /dev/null && DISPLAY=:$display xdpyinfo > /dev/null 2>&1; then
      echo "$display"
      return
    fi
  fi
  # A wineserver left by a test on another display would show there.
  end_session
  local ready
  ready=$(mktemp)
  # Detached from the test's output, which CTest reads until every holder closes it.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 9>&- \
    3> "$ready" < /dev/null > /dev/null 2>&1 &
  pid=$!
  local waited=0
  until [ -s "$ready" ]; do
    if ! kill -0 "$pid" 2> /dev/null || [ "$waited" -ge 300 ]; then
      rm -f "$ready"
      echo "wine-session.sh: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  display=$(head -n 1 "$ready")
  rm -f "$ready"
  echo "$display $pid" > "$session"
  # A wineserver that stays between tests, and Wine's desktop and services
  # started once, all writing nowhere.
  DISPLAY=:$display wineserver -p < /dev/null > /dev/null 2>&1 9>&-
  DISPLAY=:$display wine cmd /c exit < /dev/null > /dev/null 2>&1 9>&- || true
  echo "$display"
}

case "${1:-}" in
  prefix)
    locked
    make_prefix
    ;;
  start)
    locked
    start_session
    set_scale
    ;;
  release)
    # Only the session's own Wine: a test's programs already on its display
    # stay. The scale is set while the session is still up, which is quicker.
    locked
    set_scale
    [ ! -f "$session" ] || end_session
    ;;
  stop)
    locked
    end_session
    ;;
  *)
    echo "usage: $0 prefix|start|release|stop" >&2
    exit 2
    ;;
esac
