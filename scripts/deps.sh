#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, only those still missing.
#   scripts/deps.sh run    - what building and starting the programs needs
#   scripts/deps.sh test   - that plus what the test tiers and benchmarks need
#   scripts/deps.sh docs   - that plus what the screenshot script needs
#   scripts/deps.sh windows - the Windows cross tools, Wine and NSIS, then Qt for
#                            Windows built once into a cache (scripts/qt-windows.sh)
set -euo pipefail

purpose=${1:-run}

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  libxcb1-dev libfontconfig-dev
  libwayland-dev qt6-wayland
  fonts-liberation fonts-dejavu-core
  qt6-translations-l10n
)
test_packages=(
  xvfb xauth x11-utils xdotool xclip xserver-xephyr twm
  sway weston dbus-daemon dbus-bin pipewire
  xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk grim slurp
  # A client of the Wayland sessions that reads and takes the clipboard, as a
  # user's other programs do after krapik-pro --pick --copy.
  wl-clipboard
  libglib2.0-bin procps
  # The KDE session of the wayland tier: KWin, its fake input's description,
  # and the kde portal backend with the Qt 5 Wayland and QML modules it loads.
  kwin-wayland plasma-wayland-protocols xdg-desktop-portal-kde qtwayland5
  qml-module-org-kde-kirigami2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  # Plasma's workspace, as on every KDE user's machine: the KDE portal builds
  # its dialogs from it, and with it a refused snapshot goes on to KWin's own
  # colour picker (the tests hide it from one session to test the other way).
  plasma-workspace
  # The GNOME session: gnome-shell, the gnome portal backend and the dconf
  # the session's settings are written to.
  gnome-shell xdg-desktop-portal-gnome dconf-gsettings-backend dconf-service
  gsettings-desktop-schemas
  libbenchmark-dev
  appstream desktop-file-utils dpkg-dev file lintian
  # The sanitizer build and its fuzzers: clang, its runtimes and lld.
  clang libclang-rt-14-dev lld
  # The AT-SPI tests: the accessibility bus and its registry, and Debian's
  # Python bindings of libatspi that read the programs as a screen reader does.
  at-spi2-core gir1.2-atspi-2.0 python3-gi
)

# Cross-building for Windows, running it under Wine on an X server of its own,
# and its installer; dpkg-dev unpacks Qt's source.
windows_packages=(
  g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev unzip
  xvfb xauth xdotool x11-utils x11-xserver-utils
  xserver-xorg-core xserver-xorg-video-dummy
)

docs_packages=(
  xvfb xauth xdotool imagemagick
)

wanted=("${run_packages[@]}")
case "$purpose" in
  run) ;;
  test) wanted+=("${test_packages[@]}") ;;
  docs) wanted+=("${docs_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [run|test|docs|windows]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# KRAPIK_QT_WINDOWS_LATER: the caller builds Qt for Windows itself, later.
if [ "$purpose" = windows ] && [ -z "${KRAPIK_QT_WINDOWS_LATER:-}" ]; then
  "$(dirname "$0")/qt-windows.sh"
fi
