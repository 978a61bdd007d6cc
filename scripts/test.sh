#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), and runs every test (offscreen, Xvfb and
# Wayland tiers), then the Windows build's tests under Wine (the windows tier)
# with each fuzzer of the sanitizer build running beside them for a bounded
# time. The Windows build runs beside the sanitizer build and its tests. The
# first run on a machine also builds Qt for Windows, once, beside the rest
# (scripts/qt-windows.sh). Prints the time each phase took at the end.
#   scripts/test.sh                    everything
#   scripts/test.sh -R tst_ColorCode   ctest arguments pass through (the Windows
#                                      build and the fuzzers are skipped)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
phases=()
started=$SECONDS
phase_start=$SECONDS

# Ends a phase: its name and seconds go into the summary.
phase() {
  phases+=("$(printf '%-42s %5d s' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}

summary() {
  echo
  echo "Time of each phase:"
  printf '  %s\n' "${phases[@]}"
  printf '  %-42s %5d s\n' "total" $((SECONDS - started))
}

"$top/scripts/deps.sh" test
if [ $# -eq 0 ]; then
  # Only the packages here: Qt for Windows is built beside the sanitizer build.
  KRAPIK_QT_WINDOWS_LATER=1 "$top/scripts/deps.sh" windows
fi
phase "packages"

if [ $# -eq 0 ]; then
  # The Windows build (Qt for Windows first, where this machine has none yet)
  # runs beside the sanitizer build and its tests, on the CPU they leave idle:
  # much of the tier waits on X servers and desktop sessions, and the monkeys
  # run alone and mostly wait on their own events. At nice 19 it gives way
  # whenever a test wants a core, so the monkeys' hang watchdog still sees them
  # answer in time. The Windows programs' own code shares a precompiled header
  # here, as in the sanitizer build: `cmake --preset windows` alone (the
  # installer's build) still compiles every file on its own includes.
  KRAPIK_QT_WINDOWS=$("$top/scripts/qt-windows.sh" --prefix)
  export KRAPIK_QT_WINDOWS
  mkdir -p "$top/build"
  background_log="$top/build/background-builds.log"
  # In a process group of its own (job control on while it starts), so that
  # the script ends it all if it stops early.
  set -m
  nice -n 19 bash -c '
    "$1/scripts/qt-windows.sh" && \
    (cd "$1" && cmake --preset windows -DKRAPIK_SHARED_PCH=ON > /dev/null) && \
    cmake --build "$1/build/windows" -j "$2"' _ "$top" "$jobs" < /dev/null > "$background_log" 2>&1 &
  background=$!
  set +m
  trap 'kill -- "-$background" 2> /dev/null || true' EXIT
fi

# The configurations are the presets of CMakePresets.json; each builds in build/<preset>.
# A sanitizer tree configured with another compiler (GCC, before) starts afresh:
# CMake cannot change a tree's compiler in place.
fresh=()
cache="$top/build/asan/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$cache"; then
  fresh=(--fresh)
fi
(cd "$top" && cmake --preset asan "${fresh[@]}" > /dev/null)
cmake --build "$top/build/asan" -j "$jobs"
phase "build with ASan and UBSan"

status=0
# With no arguments the fuzzers come later, beside the Windows tests.
selection=("$@")
[ $# -ne 0 ] || selection=(-LE fuzz)
(cd "$top/build/asan" && ctest --output-on-failure --timeout 600 -j "$jobs" "${selection[@]}") || status=1
phase "tests with ASan and UBSan"

if [ $# -eq 0 ]; then
  built=0
  wait "$background" || built=$?
  trap - EXIT
  cat "$background_log"
  [ "$built" -eq 0 ] || exit "$built"
  phase "rest of the Windows build"
  # The fuzzers run for a fixed time each, beside the Windows tests, which
  # mostly wait on Wine: at nice 19 they take only the CPU those leave idle.
  fuzz_log="$top/build/fuzzers.log"
  nice -n 19 bash -c 'cd "$1/build/asan" && ctest -L fuzz --output-on-failure -j "$2"' _ "$top" "$jobs" \
    < /dev/null > "$fuzz_log" 2>&1 &
  fuzzers=$!
  trap 'kill "$fuzzers" 2> /dev/null || true' EXIT
  # As many tests at once as the tier has prefixes: each Wine test mostly waits.
  (cd "$top/build/windows" && ctest -L windows --output-on-failure --timeout 600 -j 4) || status=1
  fuzzed=0
  wait "$fuzzers" || fuzzed=$?
  trap - EXIT
  cat "$fuzz_log"
  [ "$fuzzed" -eq 0 ] || status=1
  phase "Windows tests under Wine; fuzzers beside"
fi
summary
exit $status
