#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (offscreen and Xvfb tiers).
# Extra arguments go to ctest, e.g. scripts/test.sh -R tst_codetext
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test

build="$top/build/asan"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKRAPIK_SANITIZE=ON -DKRAPIK_BUILD_TESTS=ON > /dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 600 -j2 "$@"
