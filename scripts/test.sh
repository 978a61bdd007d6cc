#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (offscreen, Xvfb and Wayland
# tiers), then the Windows build's tests under Wine (the windows tier) with each
# fuzzer (built with clang) running beside them for a bounded time; those two
# builds run beside the sanitizer tests. The first run on a machine also builds
# Qt for Windows, once, beside the rest (scripts/qt-windows.sh). Prints the
# time each phase took at the end.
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
if [ $# -eq 0 ]; then
  # Only the packages here: Qt for Windows is built beside the sanitizer build.
  KRAPIK_QT_WINDOWS_LATER=1 "$top/scripts/deps.sh" windows
fi
phase "packages"

if [ $# -eq 0 ]; then
  # The Windows build (Qt for Windows first, where this machine has none yet),
  # then the fuzz build and the fuzzers, run beside the sanitizer build and its
  # tests, on the CPU they leave idle: much of the tier waits on X servers and
  # desktop sessions, and the monkeys run alone and mostly wait on their own
  # events. At nice 19 they give way whenever a test wants a core, so the
  # monkeys' hang watchdog still sees them answer in time. The Windows tests
  # start as soon as the Windows build is done; the fuzz build and the fuzzers
  # (each for a fixed time) go on beside them.
  # The Windows programs' own code shares the tests' precompiled header here,
  # as in the sanitizer build: `cmake --preset windows` alone (the installer's
  # build) still compiles every file on its own includes.
  KRAPIK_QT_WINDOWS=$("$top/scripts/qt-windows.sh" --prefix)
  export KRAPIK_QT_WINDOWS
  (cd "$top" && cmake --preset fuzz > /dev/null)
  mkdir -p "$top/build"
  background_log="$top/build/background-builds.log"
  windows_built="$top/build/windows-build.status"
  rm -f "$windows_built"
  # In a process group of their own (job control on while they start), so that
  # the script ends them all if it stops early.
  set -m
  nice -n 19 bash -c '
    built=0
    { "$1/scripts/qt-windows.sh" && \
      (cd "$1" && cmake --preset windows -DKRAPIK_SHARED_PCH=ON > /dev/null) && \
      cmake --build "$1/build/windows" -j "$2"; } || built=$?
    echo "$built" > "$3"
    [ "$built" -eq 0 ] || exit "$built"
    cmake --build "$1/build/fuzz" -j "$2" --target fuzzers && \
    (cd "$1/build/fuzz" && ctest -L fuzz --output-on-failure -j "$2")' _ "$top" "$jobs" "$windows_built" \
    < /dev/null > "$background_log" 2>&1 &
  background=$!
  set +m
  trap 'kill -- "-$background" 2> /dev/null || true' EXIT
fi

# The configurations are the presets of CMakePresets.json; each builds in build/<preset>.
(cd "$top" && cmake --preset asan > /dev/null)
cmake --build "$top/build/asan" -j "$jobs"
phase "build with ASan and UBSan"

status=0
(cd "$top/build/asan" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@") || status=1
phase "tests with ASan and UBSan"

if [ $# -eq 0 ]; then
  # Until the Windows build is done, or the builds stopped.
  until [ -s "$windows_built" ] || ! kill -0 "$background" 2> /dev/null; do
    sleep 1
  done
  if [ "$(cat "$windows_built" 2> /dev/null)" != 0 ]; then
    cat "$background_log"
    echo "the Windows build failed" >&2
    exit 1
  fi
  phase "rest of the Windows build"
  # As many tests at once as the tier has prefixes: each Wine test mostly waits.
  (cd "$top/build/windows" && ctest -L windows --output-on-failure --timeout 600 -j 4) || status=1
  fuzzed=0
  wait "$background" || fuzzed=$?
  trap - EXIT
  cat "$background_log"
  [ "$fuzzed" -eq 0 ] || status=1
  phase "Windows tests under Wine; fuzz build and fuzzers beside"
fi
summary
exit $status
