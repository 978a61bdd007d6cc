#!/usr/bin/env bash
# Runs every fuzzer for longer than the test command does.
#   scripts/fuzz.sh [seconds-each] [name-filter]     (default 600 s each)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
filter=${2:-}
"$top/scripts/deps.sh" test
fuzz="$top/build/fuzz"
fuzzers=(fuzz_pro_channel fuzz_pro_brightness fuzz_pro_code fuzz_pro_paste fuzz_compact_integer)
CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRAPIK_SANITIZE=ON -DKRAPIK_BUILD_FUZZERS=ON -DKRAPIK_BUILD_TESTS=OFF \
  -DKRAPIK_BUILD_BENCHMARKS=OFF -DKRAPIK_FUZZ_SECONDS="$seconds" > /dev/null
cmake --build "$fuzz" --target "${fuzzers[@]}"
cd "$fuzz"
if [ -n "$filter" ]; then
  ctest -L fuzz -R "$filter" --output-on-failure -V
else
  ctest -L fuzz --output-on-failure -V
fi
