#!/usr/bin/env bash
# Runs a command on a desktop of two 1280x1024 heads side by side, joined by
# Xinerama: a Xephyr server nested in the X server of DISPLAY (which must be at
# least 2560x1024). Qt sees a single monitor there, the root window both heads.
#   xinerama-run.sh <command> [args...]
set -euo pipefail

command -v Xephyr > /dev/null || { echo "Xephyr is missing (scripts/deps.sh test installs it)"; exit 1; }

work=$(mktemp -d)
xephyr=
cleanup() {
  if [ -n "$xephyr" ]; then
    kill "$xephyr" 2> /dev/null || true
    wait "$xephyr" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number once it accepts clients.
Xephyr -displayfd 3 +xinerama -screen 1280x1024 -screen 1280x1024 -nolisten tcp \
  3> "$work/display" > "$work/xephyr.log" 2>&1 &
xephyr=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xephyr" 2> /dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  cat "$work/xephyr.log"
  echo "Xephyr did not start"
  exit 1
fi

DISPLAY=:$(head -n1 "$work/display") "$@"
