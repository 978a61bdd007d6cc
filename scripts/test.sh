#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (offscreen and Xvfb tiers),
# then builds without the X11 path (the code other systems use) and runs the
# offscreen tier there, then builds the fuzzers with clang and runs each for a
# bounded time.
#   scripts/test.sh                    everything
#   scripts/test.sh -R tst_ColorCode   ctest arguments pass through (the portable
#                                      build and the fuzzers are skipped)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test

jobs=$(nproc)
# The configurations are the presets of CMakePresets.json; each builds in build/<preset>.
(cd "$top" && cmake --preset asan > /dev/null)
cmake --build "$top/build/asan" -j "$jobs"

status=0
(cd "$top/build/asan" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@") || status=1

if [ $# -eq 0 ]; then
  # A light build: no sanitizers, no benchmarks, only the offscreen tier.
  (cd "$top" && cmake --preset portable > /dev/null)
  cmake --build "$top/build/portable" -j "$jobs"
  (cd "$top/build/portable" && ctest -L offscreen --output-on-failure --timeout 600 -j "$jobs") || status=1

  (cd "$top" && cmake --preset fuzz > /dev/null)
  cmake --build "$top/build/fuzz" -j "$jobs" --target fuzzers
  (cd "$top/build/fuzz" && ctest -L fuzz --output-on-failure -j "$jobs") || status=1
fi
exit $status
