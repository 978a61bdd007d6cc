#!/usr/bin/env bash
# The Windows programs under Wine, as a user meets them: the command line
# answers on the console that started the program, and each window starts,
# shows with its Russian title, takes keys and closes.
#   tst_WindowsPrograms.sh <wine-run.sh> <krapik.exe> <krapik-pro.exe>
# Runs on an X server of its own (xvfb-run), in the tier's Wine prefix.
set -uo pipefail

run=$1
krapik=$2
krapik_pro=$3
# shellcheck source=tests/windows/checks.sh
. "$(dirname "$0")/checks.sh"
# The programs show on the X server this test runs on.
export KRAPIK_WINE_DISPLAY=$DISPLAY
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"; WINEPREFIX=$KRAPIK_WINE_PREFIX wineserver -k 2> /dev/null' EXIT

# expect <status> <stdout pattern> <stderr pattern> <program> <arguments...>
expect() {
  local status=$1 stdout=$2 stderr=$3
  shift 3
  local got=0
  "$run" "$@" > "$out" 2> "$err" || got=$?
  # The runner adds its replay line on a failure; only the program's own lines
  # count, and they end as Windows ends its lines of text, CR LF.
  sed -i '/: status [0-9]*; replay with:$/,$d' "$err"
  sed -i 's/\r$//' "$out" "$err"
  if [ "$got" -ne "$status" ]; then
    fail "$(basename "$1") ${*:2}: status $got, expected $status"
  fi
  if [ -n "$stdout" ] && ! grep -qE -- "$stdout" "$out"; then
    fail "$(basename "$1") ${*:2}: standard output does not match '$stdout':"
    cat "$out"
  fi
  if [ -n "$stderr" ] && ! grep -qE -- "$stderr" "$err"; then
    fail "$(basename "$1") ${*:2}: standard error does not match '$stderr':"
    cat "$err"
  fi
}

echo "# the command line"
expect 0 '^krapik-pro 1\.0\.2$' '' "$krapik_pro" --version
expect 0 '^krapik 1\.0\.2\.0$' '' "$krapik" -v
expect 0 'Использование: krapik-pro' '' "$krapik_pro" --help
expect 0 '--pick' '' "$krapik_pro" -h
expect 0 'krapik' '' "$krapik" --help
expect 2 '' 'неизвестный параметр.*--bogus' "$krapik_pro" --bogus
expect 2 '' 'неизвестный параметр.*--bogus' "$krapik" --bogus
expect 2 '' 'krapik-pro' "$krapik_pro" --dec

# run_window <program> <keys...>: starts it, waits for its window, sends the
# keys, closes it with Alt+F4 and checks that it ended well.
run_window() {
  local program=$1
  shift
  "$run" "$program" > "$out" 2> "$err" &
  local runner=$!
  local window=
  # Wine's processes are not the runner's children in X's eyes: find the
  # window by its title instead of its process.
  if ! wait_for 60 sh -c "xdotool search --onlyvisible --name '^Крапик\$' > /dev/null 2>&1"; then
    fail "$(basename "$program"): no window titled Крапик"
    kill "$runner" 2> /dev/null
    wait "$runner" 2> /dev/null
    return
  fi
  window=$(xdotool search --onlyvisible --name '^Крапик$' | head -n1)
  xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
  "$@"
  xdotool key --window "$window" alt+F4 2> /dev/null || xdotool key alt+F4
  local status=0
  if ! wait_for 30 sh -c "! kill -0 $runner 2> /dev/null"; then
    fail "$(basename "$program"): still running after Alt+F4"
    kill "$runner" 2> /dev/null
  fi
  wait "$runner" || status=$?
  [ "$status" -eq 0 ] || fail "$(basename "$program"): ended with status $status"
}

clipboard_is() {
  [ "$(xclip -o -selection clipboard 2> /dev/null)" = "$1" ]
}

# F9 copies the code; F11 turns it into decimal, F9 copies that.
pro_keys() {
  printf 'x' | xclip -selection clipboard
  xdotool key F9
  wait_for 20 clipboard_is 7D7D7D || fail "krapik-pro: F9 did not copy 7D7D7D (clipboard: $(xclip -o -selection clipboard 2> /dev/null))"
  xdotool key F11 F9
  wait_for 20 clipboard_is 125,125,125 || fail "krapik-pro: F11 F9 did not copy 125,125,125"
}

# Tab goes from the red scroll bar, which has the focus at start, through the
# green and the blue to the code field: select it all and copy it.
compact_keys() {
  printf 'x' | xclip -selection clipboard
  xdotool key Tab Tab Tab ctrl+a ctrl+c
  wait_for 20 clipboard_is 000000 || fail "krapik: Tab ×3, Ctrl+A, Ctrl+C did not copy 000000 (clipboard: $(xclip -o -selection clipboard 2> /dev/null))"
}

echo "# the windows"
run_window "$krapik_pro" pro_keys
run_window "$krapik" compact_keys

if [ "$failures" -eq 0 ]; then
  echo "PASS"
  exit 0
fi
exit 1
