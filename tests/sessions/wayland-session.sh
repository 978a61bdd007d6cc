#!/usr/bin/env bash
# Runs one command inside a headless Wayland session of its own and cleans up
# everything it started, by PID.
#   wayland-session.sh sway   <command...>   sway (screen copy, virtual pointer),
#                                           with a D-Bus session bus, PipeWire and
#                                           the desktop portal (wlr backend)
#   wayland-session.sh sway-scaled <command...>  the same with a second monitor
#                                           right of the first, at scale 2
#   wayland-session.sh weston <command...>   weston (no screen copy, no portal)
#   wayland-session.sh kwin <command...>     KWin (fake input, ScreenShot2), with a
#                                           session bus and the portal (kde backend)
#   wayland-session.sh gnome <command...>    gnome-shell (Mutter's remote desktop),
#                                           with session and system buses, PipeWire
#                                           and the portal (gnome backend)
# Every monitor is 1024x768 at scale 1 unless said otherwise.
# sway refuses to run as root, so as root the session runs as an unprivileged
# user made for it; the command runs as that user too. Folders on the way to
# the command, its pointers and the sources that the user may not enter (a
# checkout in root's home, or under a folder made by mktemp -d) are opened to
# it in the session's own mount namespace, under the same paths.
#
# Taken from the environment:
#   KRAPIK_POINTER         krapik_pointer; on kwin a desktop entry of the session
#                          grants it KWin's fake input
#   KRAPIK_MUTTER_POINTER  krapik_mutter_pointer, the pointer on gnome
#   KRAPIK_SESSION_DESKTOP_ENTRY  desktop entries (files, ':' between them) put
#                          into the session's applications before the compositor
#                          starts: KWin grants org.kde.KWin.ScreenShot2 to a
#                          program whose entry names it in
#                          X-KDE-DBUS-Restricted-Interfaces and whose Exec is the
#                          program's absolute path
#   KRAPIK_SESSION_SCREENSHOT_PERMISSION  yes|no|unset (default): on gnome, what
#                          the permission store says to the portal's screenshot
#                          of an unsandboxed program; unset asks the user
#   KRAPIK_SESSION_HIDE    folders and files (':' between them) that the session
#                          sees empty, as on a machine without the package that
#                          installed them: as root only (in the session's mount
#                          namespace); elsewhere they stay, and the command
#                          finds them as they are
#   KRAPIK_SESSION_VARIANT  a name for this session and its settings (default:
#                          the session's), handed to the command, so that one
#                          test binary knows what to expect of each
# The command gets KRAPIK_COMPOSITOR, KRAPIK_SESSION_VARIANT and KRAPIK_POINTER
# (the helper that drives this session's pointer, if any).
set -euo pipefail

compositor=$1
shift
case "$compositor" in
  sway|sway-scaled|weston|kwin|gnome) ;;
  *)
    echo "usage: $0 sway|sway-scaled|weston|kwin|gnome command..." >&2
    exit 2
    ;;
esac

# A session that does not come up (a compositor that never listens, a desktop
# that never gets on the bus: gnome-shell has stalled so once in a while) is
# started once more from scratch; what the command itself does is never
# repeated. Such a start ends with status 75.
if [ -z "${KRAPIK_SESSION_TRY:-}" ]; then
  for try in 1 2; do
    status=0
    # In the background, so that a time-out's signal reaches the session.
    KRAPIK_SESSION_TRY=$try bash "$0" "$compositor" "$@" <&0 &
    session=$!
    trap 'kill -TERM $session 2> /dev/null; wait $session; exit 143' TERM INT
    wait $session || status=$?
    trap - TERM INT
    [ $status -eq 75 ] && [ $try -eq 1 ] || exit $status
    echo "the $compositor session did not come up: starting it once more" >&2
  done
fi

# As root, the session runs in PID and mount namespaces of its own: whatever
# it started ends with it, even when the script itself is killed (unshare
# then stops it with SIGTERM). gnome-shell asks logind for a seat when
# /run/systemd/seats exists, as a container may have it without logind: the
# namespace gets an empty /run/systemd.
if [ "$(id -u)" -eq 0 ] && [ -z "${KRAPIK_SESSION_NAMESPACE:-}" ]; then
  if ! unshare --mount --propagation private --pid --fork true 2> /dev/null; then
    echo "wayland-session.sh: as root the session needs mount and PID namespaces of its own, which this system refuses (unshare): run the wayland tests as an ordinary user, or where root may unshare (a container with CAP_SYS_ADMIN)" >&2
    exit 1
  fi
  exec unshare --mount --propagation private --pid --fork --mount-proc --kill-child=SIGTERM \
    env KRAPIK_SESSION_NAMESPACE=1 bash "$0" "$compositor" "$@"
fi
if [ -n "${KRAPIK_SESSION_NAMESPACE:-}" ]; then
  # The first process of a PID namespace ignores signals it does not handle.
  trap 'exit 143' TERM INT
  if [ "$compositor" = gnome ] && [ -d /run/systemd ]; then
    mount -t tmpfs -o mode=0755,size=1m krapik-none /run/systemd
  fi
  IFS=: read -r -a hidden <<< "${KRAPIK_SESSION_HIDE:-}"
  for path in "${hidden[@]}"; do
    if [ -d "$path" ]; then
      mount -t tmpfs -o mode=0755,size=64k krapik-hidden "$path"
    elif [ -e "$path" ]; then
      mount --bind /dev/null "$path"
    fi
  done
fi

user=$(id -un)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=krapik-wayland
  id "$user" > /dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  # setpriv runs the program in its own process, where runuser would stay as
  # its parent and, when stopped, wait two seconds before it kills it.
  as_user=(setpriv --reuid="$user" --regid="$user" --init-groups --)
fi

# Lets the session's user reach what it needs to run the command: every
# folder on the way that it may not enter gets, in this mount namespace only,
# a folder laid over it that others may pass, holding just the entries on the
# way, each bound from the original (kept, for further entries, in a folder
# of root's alone inside it). The paths stay the same: the build's own paths
# and KWin's desktop entries name them.
declare -A opened=()
open_folder() {
  local folder=$1 entry=$2 over
  if [ -z "${opened[$folder]:-}" ]; then
    over=$(mktemp -d /tmp/krapik-way.XXXXXX)
    mount -t tmpfs -o mode=0711,size=64k krapik-way "$over" || { rmdir "$over"; return 1; }
    mkdir -m 0700 "$over/.krapik-original"
    mount --bind "$folder" "$over/.krapik-original" \
      && mount --move "$over" "$folder" || { umount -R "$over"; rmdir "$over"; return 1; }
    rmdir "$over"
    opened[$folder]=1
  fi
  [ -e "$folder/$entry" ] && return 0
  if [ -d "$folder/.krapik-original/$entry" ]; then
    mkdir "$folder/$entry"
  else
    touch "$folder/$entry"
  fi
  mount --bind "$folder/.krapik-original/$entry" "$folder/$entry"
}
open_way() {
  local path=$1 folder=/ entry
  "${as_user[@]}" test -e "$path" && return 0
  local entries
  IFS=/ read -r -a entries <<< "${path#/}"
  for entry in "${entries[@]}"; do
    [ -n "$entry" ] || continue
    if ! "${as_user[@]}" test -x "$folder"; then
      open_folder "$folder" "$entry" 2> /dev/null || return 1
    fi
    folder=${folder%/}/$entry
  done
}
if [ ${#as_user[@]} -gt 0 ]; then
  needed=("$(cd "$(dirname "$0")/../.." && pwd)" "$(command -v "$1" || true)")
  for path in "${@:2}" "${KRAPIK_POINTER:-}" "${KRAPIK_MUTTER_POINTER:-}"; do
    [[ $path == /* ]] && needed+=("$path")
  done
  for path in "${needed[@]}"; do
    [ -e "$path" ] || continue
    real=$(readlink -f "$path")
    for way in "$path" "$real"; do
      if ! open_way "$way" || ! "${as_user[@]}" test -e "$way"; then
        echo "wayland-session.sh: the session's user $user cannot reach $way, and the folders on the way could not be opened to it: let others pass the folders above the checkout (chmod o+x) or work from a checkout elsewhere" >&2
        exit 1
      fi
      [ "$real" != "$path" ] || break
    done
  done
  # The command starts here too: in the opened folders, not under them.
  cd "$PWD"
fi

runtime=$(mktemp -d /tmp/krapik-wayland.XXXXXX)
chmod 700 "$runtime"
chown "$user" "$runtime"
socket=wayland-krapik
pids=()

# Programs the session bus starts on demand (portals, the permission store)
# are its descendants: they are stopped with it.
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2> /dev/null); do
    echo "$child"
    descendants "$child"
  done
}

cleanup() {
  local all=() pid i
  # Last started first: KWin is slow to stop once its bus has gone.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    all+=($(descendants "$pid") "$pid")
  done
  for pid in "${all[@]}"; do
    kill "$pid" 2> /dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2> /dev/null || true
  done
  # Those not started here are no children to wait for: poll, then force.
  local alive=("${all[@]}")
  for _ in $(seq 50); do
    local still=()
    for pid in "${alive[@]}"; do
      # A zombie is done; the container's init may be slow to reap it.
      if [[ "$(ps -o stat= -p "$pid" 2> /dev/null)" == [^Z]* ]]; then
        still+=("$pid")
      fi
    done
    alive=("${still[@]}")
    [ ${#alive[@]} -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${alive[@]}"; do
    kill -9 "$pid" 2> /dev/null || true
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

# A session bus of its own; the portals it starts on demand end with it.
start_session_bus() {
  local bus
  # What the programs it starts say goes to bus.log (a forked bus keeps its
  # standard error only with DBUS_DEBUG_OUTPUT).
  bus=$("${as_user[@]}" "${session_env[@]}" DBUS_DEBUG_OUTPUT=1 dbus-daemon --session --fork \
    --print-address=1 --print-pid=1 2> "$runtime/bus.log")
  session_env+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<< "$bus")")
  pids+=("$(sed -n 2p <<< "$bus")")
}

# The portal takes its backends from this folder only, so that no other
# desktop's backend answers.
use_portals() {
  mkdir -p "$runtime/portals"
  local portal
  for portal in "$@"; do
    cp "/usr/share/xdg-desktop-portal/portals/$portal.portal" "$runtime/portals/"
  done
  session_env+=(XDG_DESKTOP_PORTAL_DIR="$runtime/portals")
  activation_vars+=(XDG_DESKTOP_PORTAL_DIR)
}

# The desktop entries asked for, into the session's own applications folder.
applications="$runtime/.local/share/applications"
install_desktop_entries() {
  mkdir -p "$applications"
  local entries entry
  IFS=: read -r -a entries <<< "${KRAPIK_SESSION_DESKTOP_ENTRY:-}"
  for entry in "${entries[@]}"; do
    cp "$entry" "$applications/"
  done
  chown -R "$user" "$runtime/.local"
}

run_session() {
  "${as_user[@]}" "${session_env[@]}" "$@"
}

desktop=$compositor
pointer=${KRAPIK_POINTER:-}
activation_vars=(WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR)
case "$compositor" in
  sway|sway-scaled)
    desktop=sway
    start_session_bus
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
    compositor_pid=$!
    # The wlr portal backend exits without PipeWire.
    "${as_user[@]}" "${session_env[@]}" pipewire > "$runtime/pipewire.log" 2>&1 &
    pids+=($!)
    ;;
  weston)
    "${as_user[@]}" "${session_env[@]}" weston --backend=headless-backend.so \
      --socket="$socket" --idle-time=0 --width=1024 --height=768 \
      > "$runtime/compositor.log" 2>&1 &
    pids+=($!)
    compositor_pid=$!
    ;;
  kwin)
    desktop=KDE
    start_session_bus
    use_portals kde
    install_desktop_entries
    # KWin lets only a program named by a desktop entry (Exec, the absolute
    # path of its binary) bind its fake input.
    if [ -n "$pointer" ]; then
      printf '[Desktop Entry]\nType=Application\nName=krapik pointer\nNoDisplay=true\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
        "$(readlink -f "$pointer")" > "$applications/krapik-pointer.desktop"
    fi
    # No animations: the tests wait less.
    mkdir -p "$runtime/.config"
    printf '[KDE]\nAnimationDurationFactor=0\n' > "$runtime/.config/kdeglobals"
    # kwin_wayland carries a file capability (cap_sys_resource), which a
    # container refuses at exec: a copy has none.
    cp "$(command -v kwin_wayland)" "$runtime/kwin_wayland"
    chown -R "$user" "$runtime/.config" "$runtime/portals" "$runtime/kwin_wayland"
    # Without --no-lockscreen KWin keeps button presses from the clients; no
    # --xwayland, so no X server and no /tmp/.X11-unix.
    run_session XDG_CURRENT_DESKTOP=KDE "$runtime/kwin_wayland" --virtual --no-lockscreen \
      --no-global-shortcuts --no-kactivities --width 1024 --height 768 --socket "$socket" \
      > "$runtime/compositor.log" 2>&1 &
    pids+=($!)
    compositor_pid=$!
    ;;
  gnome)
    desktop=GNOME
    pointer=${KRAPIK_MUTTER_POINTER:-}
    start_session_bus
    use_portals gnome gtk gnome-shell
    # Without a display manager the shell says once per user, in a banner
    # over the top of the screen for seconds, that the screen cannot lock:
    # said already.
    mkdir -p "$runtime/.local/share/gnome-shell"
    touch "$runtime/.local/share/gnome-shell/lock-warning-shown"
    install_desktop_entries
    chown -R "$user" "$runtime/portals"
    # A system bus of its own, which gnome-shell finds through
    # DBUS_SYSTEM_BUS_ADDRESS; nothing answers there but the bus itself.
    cat > "$runtime/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$runtime/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    system_bus=$(run_session dbus-daemon --config-file="$runtime/system-bus.conf" --fork \
      --print-address=1 --print-pid=1)
    session_env+=(DBUS_SYSTEM_BUS_ADDRESS="$(sed -n 1p <<< "$system_bus")")
    pids+=("$(sed -n 2p <<< "$system_bus")")
    # The session's own dconf: no hot corner in the top left corner the
    # tests use, no animations to wait for.
    for setting in "enable-hot-corners false" "enable-animations false"; do
      run_session gsettings set org.gnome.desktop.interface $setting
    done
    # Mutter's screen cast, which its remote desktop's absolute motion needs,
    # streams through PipeWire.
    run_session pipewire > "$runtime/pipewire.log" 2>&1 &
    pids+=($!)
    run_session XDG_CURRENT_DESKTOP=GNOME gnome-shell --headless --wayland --no-x11 \
      --virtual-monitor 1024x768 --wayland-display "$socket" \
      > "$runtime/compositor.log" 2>&1 &
    pids+=($!)
    compositor_pid=$!
    ;;
esac

# The socket appears once the compositor listens; sway picks its own name.
for _ in $(seq 300); do
  found=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  if [ -n "$found" ]; then
    socket=$found
    break
  fi
  if ! kill -0 "$compositor_pid" 2> /dev/null; then
    cat "$runtime/compositor.log" >&2
    exit 75
  fi
  sleep 0.1
done
if [ -z "$found" ]; then
  echo "the compositor did not start" >&2
  cat "$runtime/compositor.log" >&2
  exit 75
fi

session_env+=(WAYLAND_DISPLAY="$socket" XDG_CURRENT_DESKTOP="$desktop")
if [ "$compositor" != weston ]; then
  # The portals started by the bus must find the session.
  run_session dbus-update-activation-environment "${activation_vars[@]}"
fi
case "$compositor" in
  sway|sway-scaled)
    # The session is ready once its portal answers: xdg-desktop-portal-wlr
    # has taken 25 s to answer the first question after its start, longer
    # than a test waits for one pick.
    run_session gdbus call --session --timeout 60 --dest org.freedesktop.portal.Desktop \
      --object-path /org/freedesktop/portal/desktop --method org.freedesktop.DBus.Properties.Get \
      org.freedesktop.portal.Screenshot version > /dev/null || true
    ;;
  kwin)
    # KWin is ready for clients once it is on the bus.
    run_session gdbus wait --session --timeout 30 org.kde.KWin || exit 75
    ;;
  gnome)
    run_session gdbus wait --session --timeout 60 org.gnome.Mutter.RemoteDesktop || exit 75
    run_session gdbus wait --session --timeout 60 org.gnome.Shell || exit 75
    # The shell opens its overview once started, over every window: wait for
    # it and close it. A shell on the bus that stops answering has stalled
    # (seen once): the session is started again rather than waited on.
    overview() {
      run_session gdbus call --session --timeout 5 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties."$@"
    }
    overview_is() {
      local state
      state=$(overview Get org.gnome.Shell OverviewActive) || exit 75
      [ "$state" = "(<$1>,)" ]
    }
    for _ in $(seq 100); do
      overview_is true && break
      sleep 0.1
    done
    overview Set org.gnome.Shell OverviewActive '<false>' > /dev/null || exit 75
    for _ in $(seq 100); do
      overview_is false && break
      sleep 0.1
    done
    permission=${KRAPIK_SESSION_SCREENSHOT_PERMISSION:-unset}
    case "$permission" in
      yes|no)
        run_session gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
          --object-path /org/freedesktop/impl/portal/PermissionStore \
          --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
          screenshot true screenshot '' "['$permission']" > /dev/null
        ;;
      unset) ;;
      *)
        echo "KRAPIK_SESSION_SCREENSHOT_PERMISSION: yes, no or unset" >&2
        exit 2
        ;;
    esac
    ;;
esac
status=0
# In the background, so that a signal to the script stops the session at
# once rather than after the command (bash runs traps between commands).
"${as_user[@]}" "${session_env[@]}" QT_QPA_PLATFORM=wayland \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  KRAPIK_COMPOSITOR="$compositor" KRAPIK_SESSION_VARIANT="${KRAPIK_SESSION_VARIANT:-$compositor}" \
  KRAPIK_POINTER="$pointer" "$@" <&0 &
pids+=($!)
wait $! || status=$?
# 75 tells that the session did not come up: a command's own 75 is a failure.
[ $status -ne 75 ] || status=1
if [ $status -ne 0 ]; then
  echo "--- compositor log ---" >&2
  tail -n 40 "$runtime/compositor.log" >&2
  if [ -s "$runtime/bus.log" ]; then
    echo "--- programs started by the session bus ---" >&2
    tail -n 40 "$runtime/bus.log" >&2
  fi
fi
exit $status
