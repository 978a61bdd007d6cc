#!/usr/bin/env bash
# Runs one command inside a headless Wayland session of its own and cleans up
# everything it started, by PID.
#   krapik-session.sh sway   <command...>   sway (screen copy, virtual pointer),
#                                           with a D-Bus session bus, PipeWire and
#                                           the desktop portal (wlr backend)
#   krapik-session.sh sway-scaled <command...>  the same with a second monitor
#                                           right of the first, at scale 2
#   krapik-session.sh weston <command...>   weston (no screen copy, no portal)
# sway refuses to run as root, so as root the session runs as an unprivileged
# user made for it; the command runs as that user too.
set -euo pipefail

compositor=$1
shift

user=$(id -un)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=krapik-wayland
  id "$user" > /dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  as_user=(runuser -u "$user" --)
fi

runtime=$(mktemp -d /tmp/krapik-wayland.XXXXXX)
chmod 700 "$runtime"
chown "$user" "$runtime"
socket=wayland-krapik
pids=()

cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2> /dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$runtime"
}
trap cleanup EXIT

# A headless compositor draws the pointer into every capture, where it would
# hide the pixel a test picks: the session's cursors are all one transparent
# pixel (an Xcursor file of one 1x1 image).
cursors="$runtime/icons/krapik-none/cursors"
mkdir -p "$cursors"
printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0' > "$cursors/default"
printf '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0' >> "$cursors/default"
printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >> "$cursors/default"
for name in left_ptr arrow top_left_arrow crosshair cross tcross text xterm ibeam pointer \
  hand1 hand2 grab grabbing openhand closedhand move all-scroll fleur not-allowed forbidden \
  wait watch progress left_ptr_watch help question_arrow whats_this col-resize row-resize \
  size_hor size_ver size_bdiag size_fdiag split_h split_v ew-resize ns-resize \
  nesw-resize nwse-resize n-resize s-resize e-resize w-resize sb_h_double_arrow \
  sb_v_double_arrow context-menu copy alias cell vertical-text; do
  ln -s default "$cursors/$name"
done
chown -R "$user" "$runtime/icons"

session_env=(
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime"
  XDG_SESSION_TYPE=wayland LANG=C.UTF-8
  XCURSOR_PATH="$runtime/icons" XCURSOR_THEME=krapik-none XCURSOR_SIZE=24
)

case "$compositor" in
  sway|sway-scaled)
    # A session bus of its own; the portals it starts on demand end with it.
    bus=$("${as_user[@]}" "${session_env[@]}" dbus-daemon --session --fork \
      --print-address=1 --print-pid=1)
    session_env+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<< "$bus")")
    pids+=("$(sed -n 2p <<< "$bus")")
    cat > "$runtime/sway.conf" <<CONF
output HEADLESS-1 resolution 1024x768 position 0 0 bg #336699 solid_color
default_border none
default_floating_border none
xwayland disable
focus_follows_mouse no
for_window [app_id=".*"] floating enable
seat seat0 xcursor_theme krapik-none 24
CONF
    outputs=1
    if [ "$compositor" = sway-scaled ]; then
      outputs=2
      cat >> "$runtime/sway.conf" <<CONF
output HEADLESS-2 resolution 1024x768 position 1024 0 scale 2 bg #996633 solid_color
for_window [title="^krapik-pattern$"] move absolute position 1024 0
CONF
    else
      echo 'for_window [title="^krapik-pattern$"] move absolute position 0 0' >> "$runtime/sway.conf"
    fi
    chown "$user" "$runtime/sway.conf"
    "${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
      WLR_HEADLESS_OUTPUTS=$outputs \
      WLR_RENDERER=pixman XDG_CURRENT_DESKTOP=sway \
      sway -c "$runtime/sway.conf" > "$runtime/compositor.log" 2>&1 &
    pids+=($!)
    # The wlr portal backend exits without PipeWire.
    "${as_user[@]}" "${session_env[@]}" pipewire > "$runtime/pipewire.log" 2>&1 &
    pids+=($!)
    ;;
  weston)
    "${as_user[@]}" "${session_env[@]}" weston --backend=headless-backend.so \
      --socket="$socket" --idle-time=0 --width=1024 --height=768 \
      > "$runtime/compositor.log" 2>&1 &
    pids+=($!)
    ;;
  *)
    echo "usage: $0 sway|weston command..." >&2
    exit 2
    ;;
esac

# The socket appears once the compositor listens; sway picks its own name.
for _ in $(seq 100); do
  found=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  if [ -n "$found" ]; then
    socket=$found
    break
  fi
  if ! kill -0 "${pids[0]}" 2> /dev/null; then
    cat "$runtime/compositor.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$found" ]; then
  echo "the compositor did not start" >&2
  cat "$runtime/compositor.log" >&2
  exit 1
fi

session_env+=(WAYLAND_DISPLAY="$socket" XDG_CURRENT_DESKTOP="${compositor%%-*}")
if [ "$compositor" != weston ]; then
  # The portals started by the bus must find the session.
  "${as_user[@]}" "${session_env[@]}" dbus-update-activation-environment \
    WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR
fi
status=0
"${as_user[@]}" "${session_env[@]}" QT_QPA_PLATFORM=wayland \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  KRAPIK_COMPOSITOR="$compositor" "$@" || status=$?
if [ $status -ne 0 ]; then
  echo "--- compositor log ---" >&2
  tail -n 40 "$runtime/compositor.log" >&2
fi
exit $status
