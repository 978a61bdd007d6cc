#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (offscreen, Xvfb and Wayland
# tiers), then builds without the X11 path (the code other systems use) and
# runs the offscreen tier there, and runs each fuzzer (built with clang beside
# the tests) for a bounded time. Prints the time each phase took at the end.
#   scripts/test.sh                    everything
#   scripts/test.sh -R tst_ColorCode   ctest arguments pass through (the portable
#                                      build and the fuzzers are skipped)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
phases=()
started=$SECONDS
phase_start=$SECONDS

# Ends a phase: its name and seconds go into the summary.
phase() {
  phases+=("$(printf '%-34s %5d s' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}

summary() {
  echo
  echo "Time of each phase:"
  printf '  %s\n' "${phases[@]}"
  printf '  %-34s %5d s\n' "total" $((SECONDS - started))
}

"$top/scripts/deps.sh" test
phase "packages"

# The configurations are the presets of CMakePresets.json; each builds in build/<preset>.
(cd "$top" && cmake --preset asan > /dev/null)
cmake --build "$top/build/asan" -j "$jobs"
phase "build with ASan and UBSan"

status=0
if [ $# -eq 0 ]; then
  # The fuzzers build at the lowest priority beside the tests, on the CPU they
  # leave idle: much of the tier waits on X servers and desktop sessions.
  (cd "$top" && cmake --preset fuzz > /dev/null)
  fuzz_log="$top/build/fuzz/build.log"
  nice -n 19 cmake --build "$top/build/fuzz" -j "$jobs" --target fuzzers > "$fuzz_log" 2>&1 &
  fuzz_build=$!
fi
(cd "$top/build/asan" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@") || status=1
phase "tests with ASan and UBSan"

if [ $# -eq 0 ]; then
  # A light build: no sanitizers, no benchmarks, only what the offscreen tier runs.
  (cd "$top" && cmake --preset portable > /dev/null)
  cmake --build "$top/build/portable" -j "$jobs"
  phase "build without the X11 path"
  (cd "$top/build/portable" && ctest -L offscreen --output-on-failure --timeout 600 -j "$jobs") || status=1
  phase "offscreen tests without the X11 path"

  fuzz_built=0
  wait "$fuzz_build" || fuzz_built=$?
  cat "$fuzz_log"
  [ "$fuzz_built" -eq 0 ] || exit "$fuzz_built"
  phase "rest of the fuzzers' build"
  (cd "$top/build/fuzz" && ctest -L fuzz --output-on-failure -j "$jobs") || status=1
  phase "fuzzers"
fi
summary
exit $status
