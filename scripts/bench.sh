#!/usr/bin/env bash
# Builds Release and runs every benchmark; the real-screen ones under Xvfb,
# the Wayland one in headless sway and KWin sessions, and the Windows loupe
# (bench_loupe_windows) from the Windows build under Wine.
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
    *frozen*)
      # Qt 6.4's Wayland client now and then hangs at exit, after the figures.
      echo "-- sway (wlroots screen copy)"
      timeout 300 "$top/tests/sessions/wayland-session.sh" sway "$bench"
      if command -v kwin_wayland > /dev/null; then
        # KWin grants ScreenShot2 to the binary its desktop entry names.
        entry=$(mktemp --suffix=.desktop)
        printf '[Desktop Entry]\nType=Application\nName=bench_frozen\nNoDisplay=true\nExec=%s\nX-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n' \
          "$(readlink -f "$bench")" > "$entry"
        echo "-- kwin (ScreenShot2)"
        status=0
        KRAPIK_SESSION_DESKTOP_ENTRY=$entry timeout 300 "$top/tests/sessions/wayland-session.sh" kwin "$bench" || status=$?
        rm -f "$entry"
        [ "$status" -eq 0 ]
      fi
      ;;
    *screen*|*capture*|*loupe*)
      QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$bench" ;;
    *)
      QT_QPA_PLATFORM=offscreen "$bench" ;;
  esac
done

# The loupe on Windows: the Windows build's benchmark, under Wine in a prefix
# of the windows tier (its CTest entry, labelled bench, names it), the prefix's
# session ended after it.
if [ -z "$filter" ] || [[ bench_loupe_windows == *"$filter"* ]]; then
  echo "== bench_loupe_windows (under Wine)"
  "$top/scripts/deps.sh" windows
  KRAPIK_QT_WINDOWS=$("$top/scripts/qt-windows.sh" --prefix)
  export KRAPIK_QT_WINDOWS
  (cd "$top" && cmake --preset windows -DKRAPIK_BUILD_BENCHMARKS=ON > /dev/null)
  cmake --build "$top/build/windows" -j "$(nproc)" --target bench_loupe_windows
  log=$(mktemp)
  status=0
  (cd "$top/build/windows" && ctest -R '^bench_loupe_windows$' -V) > "$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    sed -n -E 's/^[0-9]+: ((median|fastest): )/\1/p' "$log"
  else
    cat "$log"
  fi
  rm -f "$log"
  [ "$status" -eq 0 ]
fi
