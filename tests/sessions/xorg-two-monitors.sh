#!/usr/bin/env bash
# Runs a command on an X server of two monitors side by side, the second left
# of the primary, as Wine sees them: RandR outputs of Xorg's dummy driver
# (Wine takes its monitors from RandR, not from Xinerama heads).
#   xorg-two-monitors.sh <command> [arguments...]
# Exits 77 (skipped) where Xorg cannot run here, with the reason.
set -uo pipefail

skip() {
  echo "SKIP: $*"
  exit 77
}

command -v Xorg > /dev/null || skip "Xorg is not installed (scripts/deps.sh windows installs xserver-xorg-core)"
command -v xrandr > /dev/null || skip "xrandr is not installed (x11-xserver-utils)"
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "Xorg's dummy driver is not installed (xserver-xorg-video-dummy)"

dir=$(mktemp -d)
xorg=
cleanup() {
  [ -n "$xorg" ] && kill "$xorg" 2> /dev/null && wait "$xorg" 2> /dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# Two 1024 x 768 monitors on one 2048 x 768 screen; no input devices.
cat > "$dir/xorg.conf" << 'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-1000.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
  EndSubSection
EndSection
CONF

# -displayfd: the server picks a free display and names it when it is ready.
exec 3> "$dir/display"
Xorg -config "$dir/xorg.conf" -configdir "$dir" -noreset -nolisten tcp -novtswitch -sharevts \
  -logfile "$dir/xorg.log" -displayfd 3 > /dev/null 2>&1 &
xorg=$!
exec 3>&-
deadline=$((SECONDS + 20))
until [ -s "$dir/display" ]; do
  kill -0 "$xorg" 2> /dev/null || skip "Xorg could not start here: $(grep -m1 -E '\(EE\) [A-Z]' "$dir/xorg.log" 2> /dev/null || echo 'no log')"
  [ "$SECONDS" -lt "$deadline" ] || skip "Xorg did not name its display in 20 s"
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$dir/display")

# The second output takes a mode of its own and goes left of the primary.
set -e
xrandr --output DUMMY0 --mode 1024x768 --primary
xrandr --output DUMMY1 --mode 1024x768 --left-of DUMMY0 2> /dev/null || {
  xrandr --newmode krapik 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
  xrandr --addmode DUMMY1 krapik
  xrandr --output DUMMY1 --mode krapik --left-of DUMMY0
}
xrandr --output DUMMY0 --primary
set +e
xrandr --listactivemonitors

"$@"
