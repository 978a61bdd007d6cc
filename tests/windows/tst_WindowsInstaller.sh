#!/usr/bin/env bash
# The Windows installer made by CPack from this build, under Wine: it installs
# silently, both programs start from the installed folder with nothing but
# what it installed (each maps its window with the Russian title), and its
# uninstaller removes every file it put there, silently too. The zip holds
# the same programs.
#   tst_WindowsInstaller.sh <build-dir>
set -uo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/checks.sh
. "$here/checks.sh"
run=$here/../sessions/wine-run.sh
# The programs show on the X server this test runs on.
export KRAPIK_WINE_DISPLAY=$DISPLAY
# shellcheck source=tests/sessions/wine-env.sh
. "$here/../sessions/wine-env.sh"
# Wine keeps the screens of the display its session started on: the prefix's
# session ends, and this test's Wine starts on this X server.
"$here/../sessions/wine-session.sh" release
packages=$(mktemp -d)
trap 'rm -rf "$packages"; wineserver -k 2> /dev/null' EXIT

echo "# making the installer and the zip"
if ! (cd "$build" && cpack -G "NSIS;ZIP" -B "$packages" > "$packages/cpack.log" 2>&1); then
  cat "$packages/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
setup=$(ls "$packages"/krapik-*-win64-setup.exe 2> /dev/null | head -n1)
zip=$(ls "$packages"/krapik-*-win64.zip 2> /dev/null | head -n1)
[ -n "$setup" ] || { echo "FAIL: no krapik-<version>-win64-setup.exe"; ls "$packages"; exit 1; }
[ -n "$zip" ] || fail "no krapik-<version>-win64.zip"
if [ -n "$zip" ]; then
  # Listed once: grep -q ending a pipe early would fail unzip under pipefail.
  listing=$(unzip -l "$zip")
  for file in krapik.exe krapik-pro.exe Qt6Core.dll platforms/qwindows.dll; do
    grep -qF -- "/$file" <<< "$listing" || fail "the zip has no $file: $listing"
  done
fi

echo "# installing silently"
folder="$WINEPREFIX/drive_c/Program Files/Krapik"
rm -rf "$folder"
wine "$setup" /S || fail "the installer ended with status $?"
for file in krapik.exe krapik-pro.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qt.conf \
            platforms/qwindows.dll translations/qtbase_ru.qm libstdc++-6.dll libgcc_s_seh-1.dll \
            libwinpthread-1.dll Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
# The Start menu of all users or of the user, as the installer may choose.
menu=$(find "$WINEPREFIX/drive_c" -type d -path '*/Start Menu/Programs/Крапик' | head -n1)
for link in "Крапик Про.lnk" "Крапик.lnk"; do
  [ -n "$menu" ] && [ -f "$menu/$link" ] \
    || fail "no Start menu entry $link: $(find "$WINEPREFIX/drive_c" -name '*.lnk' -newer "$setup")"
done

echo "# the installed programs, with only what the installer put beside them"
version=$(KRAPIK_WINE_DLLS= "$run" "$folder/krapik-pro.exe" --version 2>&1 | tr -d '\r')
[ "$version" = "krapik-pro 1.0.2" ] || fail "installed krapik-pro.exe --version printed: $version"
for program in krapik-pro.exe krapik.exe; do
  KRAPIK_WINE_DLLS= "$run" "$folder/$program" > /dev/null 2>&1 &
  runner=$!
  if wait_for 60 sh -c "xdotool search --onlyvisible --name '^Крапик\$' > /dev/null 2>&1"; then
    window=$(xdotool search --onlyvisible --name '^Крапик$' | head -n1)
    xdotool windowactivate --sync "$window" 2> /dev/null || true
    xdotool key --window "$window" alt+F4 2> /dev/null || xdotool key alt+F4
    wait_for 30 sh -c "! kill -0 $runner 2> /dev/null" || fail "installed $program did not close"
  else
    fail "installed $program showed no window titled Крапик"
  fi
  kill "$runner" 2> /dev/null
  wait "$runner" 2> /dev/null
done

echo "# uninstalling silently"
# The uninstaller runs from a copy of itself and returns at once: wait for its work.
wine "$folder/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wait_for 60 test ! -e "$folder" || fail "left behind: $(find "$folder" | head -n 20)"
[ -z "$menu" ] || wait_for 30 test ! -e "$menu" || fail "Start menu entries left behind: $(ls "$menu")"

if [ "$failures" -eq 0 ]; then
  echo "PASS"
  exit 0
fi
exit 1
