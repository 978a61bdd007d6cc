#!/usr/bin/env bash
# Makes the README's pictures: runs each program under Xvfb and saves its
# window to docs/screenshots/. Run it again whenever the windows change.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" docs
build="$top/build/release"
(cd "$top" && cmake --preset release > /dev/null)
cmake --build "$build" -j "$(nproc)" --target krapik krapik-pro
mkdir -p "$top/docs/screenshots"

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -noreset" bash -c '
  set -euo pipefail
  bin=$1; out=$2
  # shot <program> <picture> [keys...]: start, press the keys, save the window.
  shot() {
    local program=$1 picture=$2; shift 2
    "$bin/$program" & local pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    xdotool windowfocus --sync "$window"
    for key in "$@"; do xdotool key "$key"; done
    # The window has drawn once the picture stops changing between two reads.
    local previous="" current
    for _ in $(seq 50); do
      current=$(import -window "$window" png:- | md5sum)
      [ "$current" = "$previous" ] && break
      previous=$current
    done
    import -window "$window" "$out/$picture"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  }
  shot krapik krapik.png
  shot krapik-pro krapik-pro.png
  shot krapik-pro krapik-pro-palette.png F3
  shot krapik-pro krapik-pro-help.png F1
  shot krapik-pro krapik-pro-loupe.png F4
  shot krapik-pro krapik-pro-about.png F12
' bash "$build/bin" "$top/docs/screenshots"
ls -l "$top/docs/screenshots"
