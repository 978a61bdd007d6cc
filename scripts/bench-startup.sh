#!/usr/bin/env bash
# Start-up time (exec to first mapped window) and resident memory one second
# later, for krapik, krapik-pro and a floor window of ours, on one Xvfb server.
# Medians of N interleaved runs after a warm-up, and the ratios to the floor.
# One start varies by about 10 ms on a small virtual machine (a tenth to nine
# tenths of the starts lie within 25 to 35 ms), so a ratio from 20 runs moves by
# several hundredths from one call to the next; the default is 100 runs.
#   scripts/bench-startup.sh [runs]     (default 100, about 5 minutes)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-100}
"$top/scripts/deps.sh" test
build="$top/build/bench"
(cd "$top" && cmake --preset bench > /dev/null)
cmake --build "$build" -j "$(nproc)" --target krapik krapik-pro bench_startup_floor bench_startup_probe

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" bash -c '
  set -euo pipefail
  bin=$1; runs=$2
  median() { sort -n | awk "{ a[NR] = \$1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }"; }
  quartiles() { sort -n | awk "{ a[NR] = \$1 } END { print a[int((NR + 3) / 4)], a[int((3 * NR + 3) / 4)] }"; }
  declare -A ms kib low high
  programs=(bench_startup_floor krapik krapik-pro)
  samples=$(mktemp)
  for program in "${programs[@]}"; do "$bin/bench_startup_probe" 0 "$bin/$program"; done # warm-up
  # Runs interleave, so that drift of the machine touches every program alike.
  for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
      echo "$program $("$bin/bench_startup_probe" --no-warm-up 1 "$bin/$program")" >> "$samples"
    done
  done
  for program in "${programs[@]}"; do
    ms[$program]=$(awk -v p="$program" "\$1 == p { print \$2 }" "$samples" | median)
    kib[$program]=$(awk -v p="$program" "\$1 == p { print \$3 }" "$samples" | median)
    read -r "low[$program]" "high[$program]" < <(awk -v p="$program" "\$1 == p { print \$2 }" "$samples" | quartiles)
  done
  rm -f "$samples"
  printf "%-20s %12s %12s %14s %16s %16s\n" program "start (ms)" "x floor" "resident (MB)" "over floor (MB)" "quartiles (ms)"
  for program in bench_startup_floor krapik krapik-pro; do
    awk -v p="$program" -v m="${ms[$program]}" -v fm="${ms[bench_startup_floor]}" \
        -v k="${kib[$program]}" -v fk="${kib[bench_startup_floor]}" \
        -v lo="${low[$program]}" -v hi="${high[$program]}" \
        "BEGIN { printf \"%-20s %12.1f %12.2f %14.1f %16.1f %7.1f to %5.1f\n\", p, m, m / fm, k / 1024, (k - fk) / 1024, lo, hi }"
  done
  echo "$runs interleaved runs"
' bash "$build/bin" "$runs"
