#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (offscreen and Xvfb tiers),
# then builds the fuzzers with clang and runs each for a bounded time.
#   scripts/test.sh                    everything
#   scripts/test.sh -R tst_colorcode   ctest arguments pass through (fuzzers skipped)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test

build="$top/build/asan"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKRAPIK_SANITIZE=ON -DKRAPIK_BUILD_TESTS=ON > /dev/null
cmake --build "$build"

status=0
(cd "$build" && ctest --output-on-failure --timeout 600 -j2 "$@") || status=1

if [ $# -eq 0 ]; then
  fuzz="$top/build/fuzz"
  fuzzers=(fuzz_pro_channel fuzz_pro_brightness fuzz_pro_code fuzz_pro_paste fuzz_pro_typing
    fuzz_compact_integer fuzz_compact_hex fuzz_compact_typing)
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKRAPIK_SANITIZE=ON -DKRAPIK_BUILD_FUZZERS=ON -DKRAPIK_BUILD_TESTS=OFF \
    -DKRAPIK_BUILD_BENCHMARKS=OFF > /dev/null
  cmake --build "$fuzz" --target "${fuzzers[@]}"
  (cd "$fuzz" && ctest -L fuzz --output-on-failure -j2) || status=1
fi
exit $status
