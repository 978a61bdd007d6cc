#!/usr/bin/env bash
# Runs every fuzzer for longer than the test command does.
#   scripts/fuzz.sh [seconds-each] [name-filter]     (default 600 s each)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
filter=${2:-}
"$top/scripts/deps.sh" test
(cd "$top" && cmake --preset fuzz -DKRAPIK_FUZZ_SECONDS="$seconds" > /dev/null)
cmake --build "$top/build/fuzz" -j "$(nproc)" --target fuzzers
cd "$top/build/fuzz"
if [ -n "$filter" ]; then
  ctest -L fuzz -R "$filter" --output-on-failure -V
else
  ctest -L fuzz --output-on-failure -V
fi
