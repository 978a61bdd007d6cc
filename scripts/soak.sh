#!/usr/bin/env bash
# Holds krapik-pro's loupe on a live screen for a long time and records its
# resident memory, CPU time and open descriptors, to show that nothing grows.
# The pointer wanders over the screen while the left button stays held on the
# loupe, as a user hunting for a colour does.
#   scripts/soak.sh [seconds] [sample-every-seconds]    (default 600, 30)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
every=${2:-30}
"$top/scripts/deps.sh" test
# The release preset of CMakePresets.json, built in build/release.
build="$top/build/release"
(cd "$top" && cmake --preset release > /dev/null)
cmake --build "$build" -j "$(nproc)" --target krapik-pro

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  program=$1; seconds=$2; every=$3
  "$program" & pid=$!
  trap "xdotool mouseup 1 2>/dev/null || true; kill $pid 2>/dev/null || true" EXIT
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool windowfocus --sync "$window" key F4
  # The loupe: in its frame (1, 1) in the loupe panel (8, 0), placed at (107, 29).
  xdotool mousemove $((X + 107 + 8 + 1 + 96)) $((Y + 29 + 1 + 48)) mousedown 1
  ticks=$(getconf CLK_TCK)
  cpu() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  rss() { awk "/^VmRSS/ { print \$2 }" /proc/$pid/status; }
  fds() { ls /proc/$pid/fd | wc -l; }
  printf "%8s %14s %12s %6s\n" seconds "resident (kB)" "CPU (%)" fds
  start=$(date +%s); last_cpu=$(cpu); last=$start; elapsed=0
  first_rss=""; max_rss=0; total_cpu0=$last_cpu
  while [ "$elapsed" -lt "$seconds" ]; do
    # The pointer wanders while the button stays down.
    xdotool mousemove $((RANDOM % 1280)) $((RANDOM % 1024))
    sleep 1
    now=$(date +%s); elapsed=$((now - start))
    if [ $((now - last)) -ge "$every" ] || [ "$elapsed" -ge "$seconds" ]; then
      c=$(cpu); r=$(rss)
      pct=$(awk -v d=$((c - last_cpu)) -v t="$ticks" -v s=$((now - last)) "BEGIN { printf \"%.1f\", 100 * d / t / s }")
      printf "%8d %14d %12s %6d\n" "$elapsed" "$r" "$pct" "$(fds)"
      [ -z "$first_rss" ] && first_rss=$r
      [ "$r" -gt "$max_rss" ] && max_rss=$r
      last_cpu=$c; last=$now
    fi
  done
  end_rss=$(rss)
  avg=$(awk -v d=$(( $(cpu) - total_cpu0 )) -v t="$ticks" -v s="$elapsed" "BEGIN { printf \"%.1f\", 100 * d / t / s }")
  echo "resident: first sample $first_rss kB, end $end_rss kB, highest $max_rss kB; mean CPU $avg %"
' soak "$build/bin/krapik-pro" "$seconds" "$every"
