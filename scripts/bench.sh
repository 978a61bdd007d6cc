#!/usr/bin/env bash
# Builds Release and runs every benchmark; the real-screen ones under Xvfb.
#   scripts/bench.sh [name-filter]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
build="$top/build/bench"
(cd "$top" && cmake --preset bench > /dev/null)
cmake --build "$build" -j "$(nproc)"
filter=${1:-}
for bench in "$build"/bin/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
  echo "== $name"
  case "$name" in
    *screen*|*capture*|*loupe*)
      QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$bench" ;;
    *)
      QT_QPA_PLATFORM=offscreen "$bench" ;;
  esac
done
