#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, as the `windows` test tier
# does (the build's emulator for its tests):
#   tests/sessions/wine-run.sh <program.exe> [arguments...]
# The environment names what the program needs:
#   KRAPIK_WINE_PREFIX   the tier's own Wine prefix (made here on first use)
#   KRAPIK_WINE_DLLS     folders of the DLLs it loads (Qt's, MinGW's), ':' between
#   KRAPIK_WINE_DISPLAY  the X display to show on (a test that drives the
#                        program from outside; the prefix's own session ends
#                        first); without it the program runs in the prefix's
#                        session (tests/sessions/wine-session.sh start), with Wine
#                        already up on an Xvfb of that session's own.
#   KRAPIK_WINE_QTEST    set for a QtTest program: its log is written to a file
#                        and printed, since under Wine QtTest's own console
#                        output never reaches a pipe.
# A failure prints the command that replays it.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift

# shellcheck source=tests/sessions/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
winepath=
IFS=: read -r -a folders <<< "${KRAPIK_WINE_DLLS:-}"
for folder in "${folders[@]}"; do
  [ -n "$folder" ] && winepath+="Z:${folder//\//\\};"
done
export WINEPATH=$winepath

"$here/wine-session.sh" prefix
if [ -n "${KRAPIK_WINE_DISPLAY:-}" ]; then
  "$here/wine-session.sh" release
else
  display=$("$here/wine-session.sh" start)
fi

original=("$@")
original_program=$program
arguments=("$@")
log= out= err=
trap 'rm -f $log $out $err' EXIT
if [ -n "${KRAPIK_WINE_QTEST:-}" ]; then
  log=$(mktemp --suffix=.txt)
  arguments+=(-o "Z:${log//\//\\},txt")
fi

# Wine keeps the Unix side's QT_* variables from Windows programs: such a
# variable is set inside the Windows process tree, by cmd, which then starts
# the program (and ends with its status).
settings=
while IFS='=' read -r name value; do
  settings+="set $name=$value&& "
done < <(env | grep -E '^QT_[A-Z_]+=' || true)
if [ -n "$settings" ]; then
  # No quotes: Wine would pass them on escaped, which cmd does not read.
  command="${settings}Z:${program//\//\\}"
  for argument in "${arguments[@]}"; do
    command+=" $argument"
  done
  program=cmd
  arguments=(/c "$command")
fi
set -- "${arguments[@]}"

status=0
# Within the test's own time limit, so that a hung program still shows its log.
limit=${KRAPIK_WINE_TIMEOUT:-240}
if [ -n "${KRAPIK_WINE_DISPLAY:-}" ]; then
  DISPLAY=$KRAPIK_WINE_DISPLAY timeout -k 5 "$limit" wine "$program" "$@" || status=$?
else
  # Through files: a Windows process the program starts and the session keeps
  # must not hold the test's output open.
  out=$(mktemp)
  err=$(mktemp)
  DISPLAY=:$display timeout -k 5 "$limit" wine "$program" "$@" \
    < /dev/null > "$out" 2> "$err" || status=$?
  cat "$out"
  cat "$err" >&2
fi

[ -z "$log" ] || cat "$log"

if [ "$status" -ne 0 ]; then
  replay=(KRAPIK_WINE_PREFIX="$KRAPIK_WINE_PREFIX" KRAPIK_WINE_DLLS="${KRAPIK_WINE_DLLS:-}")
  [ -n "${QT_QPA_PLATFORM:-}" ] && replay+=(QT_QPA_PLATFORM="$QT_QPA_PLATFORM")
  [ -n "$log" ] && replay+=(KRAPIK_WINE_QTEST=1)
  printf >&2 '%s: status %d; replay with:\n ' "$(basename "$original_program")" "$status"
  printf >&2 ' %q' "${replay[@]}" "$0" "$original_program" "${original[@]}"
  printf >&2 '\n'
fi
exit "$status"
