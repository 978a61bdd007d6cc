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
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKRAPIK_BUILD_TESTS=OFF -DKRAPIK_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target "$program"
exec "$build/bin/$program"
