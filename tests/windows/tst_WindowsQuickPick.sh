#!/usr/bin/env bash
# krapik-pro.exe --pick --copy under Wine, as a user's Start-menu key runs it:
# a click on its cover, and once the program has ended a second Windows
# program reads from the clipboard exactly the code it printed; Escape leaves
# the clipboard as it was.
#   tst_WindowsQuickPick.sh <wine-run.sh> <wine-session.sh> <krapik-pro.exe> <clipboard_text.exe>
# Runs in the prefix's lasting Wine session, whose one wineserver keeps the
# clipboard between programs. Wine ends its desktop, and the clipboard with
# it, once no program of the user's runs, where Windows keeps its desktop
# (explorer.exe) for the whole session: a program of the user's (a console
# waiting for a key) stays up for the test, as on a user's desktop.
set -uo pipefail

run=$1
session=$2
krapik_pro=$3
clipboard_text=$4
# shellcheck source=tests/windows/checks.sh
. "$(dirname "$0")/checks.sh"
DISPLAY=:$("$session" start) || exit 1
export DISPLAY
out=$(mktemp)
# shellcheck source=tests/sessions/wine-env.sh
. "$(dirname "$0")/../sessions/wine-env.sh"
# The user's program that keeps the desktop up; it ends when its input
# closes, which nothing else may hold open.
exec 7> >(wine cmd /c pause > /dev/null 2>&1)
desktop=$!
end_desktop() {
  exec 7>&-
  wait_for 20 sh -c "! kill -0 $desktop 2> /dev/null" || kill "$desktop" 2> /dev/null
  rm -f "$out"
}
trap end_desktop EXIT
# Each program within a minute, so that a hang shows as a failure here.
export KRAPIK_WINE_TIMEOUT=60
wine_run() {
  "$run" "$@" 7>&-
}

clipboard() {
  wine_run "$clipboard_text" 2> /dev/null | sed 's/\r$//'
}

# quick_pick <xdotool command...>: the pick ended by it on the cover.
quick_pick() {
  wine_run "$krapik_pro" --pick --copy > "$out" 2>&1 &
  local runner=$!
  if ! wait_for 60 sh -c "xdotool search --onlyvisible --classname krapik-pro.exe > /dev/null 2>&1"; then
    fail "krapik-pro.exe --pick --copy: no cover"
    kill "$runner" 2> /dev/null
    wait "$runner" 2> /dev/null
    return 1
  fi
  local cover
  cover=$(xdotool search --onlyvisible --classname krapik-pro.exe | head -n1)
  xdotool mousemove 300 200
  timeout 20 xdotool windowfocus --sync "$cover" 2> /dev/null
  timeout 20 xdotool "$@"
  status=0
  wait "$runner" || status=$?
  sed -i 's/\r$//' "$out"
}

wine_run "$clipboard_text" set "before the pick" || fail "clipboard_text.exe could not set the clipboard"

echo "# a click: the printed code on the clipboard after the program has ended"
code=
if quick_pick click 1; then
  code=$(grep -E '^[0-9A-F]{6}$' "$out")
  [ "$status" -eq 0 ] || fail "status $status after a click, expected 0: $(cat "$out")"
  [ -n "$code" ] || fail "no code printed: $(cat "$out")"
  got=$(clipboard)
  [ "$got" = "$code" ] || fail "the clipboard holds '$got', the program printed '$code'"
fi

echo "# Escape: status 1, the clipboard as it was (the code of the click)"
if [ -n "$code" ] && quick_pick key Escape; then
  [ "$status" -eq 1 ] || fail "status $status after Escape, expected 1: $(cat "$out")"
  got=$(clipboard)
  [ "$got" = "$code" ] || fail "after Escape the clipboard holds '$got', not '$code'"
fi

if [ "$failures" -eq 0 ]; then
  echo "PASS"
  exit 0
fi
exit 1
