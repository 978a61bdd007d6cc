#!/usr/bin/env bash
# Installs what is missing, builds Release and starts a program.
#   scripts/run.sh              starts krapik-pro
#   scripts/run.sh krapik       starts the compact picker
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-krapik-pro}
case "$program" in
  krapik|krapik-pro) ;;
  *) echo "usage: $0 [krapik|krapik-pro]" >&2; exit 2 ;;
esac

"$top/scripts/deps.sh" run
build="$top/build/release"
(cd "$top" && cmake --preset release > /dev/null)
cmake --build "$build" -j "$(nproc)" --target "$program"
exec "$build/bin/$program"
