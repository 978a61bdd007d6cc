#!/usr/bin/env bash
# The Windows installer and zip made by CPack from this build, with the winget
# and Scoop manifests made beside them, under Wine, as a user meets them:
#   - the manifests name the files built, with their hashes and the switches;
#   - the installer asks for no rights; installed silently for the current
#     user over an older version, it puts the programs under
#     %LOCALAPPDATA%\Programs\Krapik, its entries in the user's Start menu
#     (the quick pick with its arguments and key), one uninstall entry under
#     HKCU and the folder once on the user's PATH, writes nothing under
#     Program Files or HKLM, and leaves no file of the older version;
#   - at an interactive cmd prompt, in the folder and through the PATH, the
#     console launchers make cmd wait: the output in order before the next
#     prompt and the programs' statuses, a pick by a click, Escape, a pick
#     into a file; Ctrl+C ends a pick with status 1 and leaves nothing;
#   - both programs start from the folder with nothing but what it holds;
#   - the uninstaller removes all it put there and gives the PATH back as it was;
#   - with /AllUsers and /D= it installs for all users into the folder given
#     (HKLM, every user's Start menu, the machine's PATH), and uninstalls.
# Wine runs everything with an administrator's rights, so "without rights"
# is proven by what the installer asks for (asInvoker) and where it writes.
#   tst_WindowsInstaller.sh <build-dir>
set -uo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/checks.sh
. "$here/checks.sh"
# shellcheck source=tests/windows/shell_link.sh
. "$here/shell_link.sh"
run=$here/../sessions/wine-run.sh
# The programs show on the X server this test runs on.
export KRAPIK_WINE_DISPLAY=$DISPLAY
# shellcheck source=tests/sessions/wine-env.sh
. "$here/../sessions/wine-env.sh"
# Wine keeps the screens of the display its session started on: the prefix's
# session ends, and this test's Wine starts on this X server, kept up to the end.
"$here/../sessions/wine-session.sh" release
work=$(mktemp -d)
pattern=
trap '[ -z "$pattern" ] || kill "$pattern" 2> /dev/null; rm -rf "$work"; wineserver -k 2> /dev/null' EXIT
wineserver -p

# Each step with the seconds since the start: the tier's longest test says where its time goes.
step() { echo "# [${SECONDS} s] $*"; }
# reg_value <key> <name>: the data of a registry value; status 1 when there is none.
reg_value() {
  wine reg query "$1" /v "$2" 2> /dev/null | tr -d '\r' | awk -v name="$2" '
    $1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; found = 1 }
    END { exit !found }'
}
has_key() { wine reg query "$1" > /dev/null 2>&1; }
# A path of the prefix's drive C: as seen from here.
unix_path() {
  local path=${1#[Cc]:\\}
  echo "$WINEPREFIX/drive_c/${path//\\//}"
}
# No process of this prefix runs krapik-pro.exe: a Windows process of Wine
# shows its program's Windows path first (ended ones wait to be reaped; they
# run no more).
no_pick_left() {
  local pid
  for pid in $(pgrep -f -- '^[A-Za-z]:\\.*\\krapik-pro\.exe'); do
    tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" \
      && [ "$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2> /dev/null)" != Z ] && return 1
  done
  return 0
}
# The covers of a pick: krapik-pro.exe's windows (Wine names their class after it).
cover() { xdotool search --onlyvisible --classname krapik-pro.exe 2> /dev/null | head -n1; }
has_cover() { [ -n "$(cover)" ]; }
no_cover() { [ -z "$(cover)" ]; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Krapik'
machine_uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Krapik'
user_environment='HKCU\Environment'
machine_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
{
  read -r local_app_data
  read -r app_data
  read -r program_data
  read -r program_files
} < <(wine cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%&echo %ProgramData%&echo %ProgramFiles%' \
  | tr -d '\r')
folder_windows="$local_app_data\\Programs\\Krapik"
folder=$(unix_path "$folder_windows")
menu=$(unix_path "$app_data")/Microsoft/Windows/Start\ Menu/Programs/Крапик
# A setting of this build's packages.
cpack_setting() { sed -n "s/^set($1 \"\\(.*\\)\")$/\\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_setting CPACK_PACKAGE_VERSION)
download=$(cpack_setting CPACK_KRAPIK_DOWNLOAD_URL)

# The colour a pick takes from the screen: a plain X window in one colour
# (foreground, background and border alike), mapped over Wine's desktop.
pattern_color=3A7BD5
pattern_at=(600 500)
xmessage -geometry 200x150+$((pattern_at[0] - 100))+$((pattern_at[1] - 75)) -bg "#$pattern_color" \
  -fg "#$pattern_color" -xrm "*borderColor: #$pattern_color" -xrm '*borderWidth: 0' ' ' &
pattern=$!

step "making the installer, the zip and their manifests"
packages=$work/packages
# The installer packed with zlib: LZMA took a minute of the test for the same
# installer logic; the older version's below keeps LZMA, so that its
# unpacking is tried too.
if ! (cd "$build" && cpack -G "NSIS;ZIP" -D CPACK_NSIS_COMPRESSOR=zlib -B "$packages" \
        > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
setup=$packages/krapik-$version-win64-setup.exe
zip=$packages/krapik-$version-win64.zip
[ -f "$setup" ] || { echo "FAIL: no $(basename "$setup")"; ls "$packages"; exit 1; }
[ -f "$zip" ] || fail "no $(basename "$zip")"
# The installer's manifest asks Windows to run it with the caller's rights.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup" \
  || fail "the installer asks for more than the caller's rights"
if [ -f "$zip" ]; then
  # Listed once: grep -q ending a pipe early would fail unzip under pipefail.
  listing=$(unzip -l "$zip")
  for file in krapik.exe krapik-pro.exe krapik.com krapik-pro.com Qt6Core.dll platforms/qwindows.dll; do
    grep -qF -- "krapik-$version-win64/$file" <<< "$listing" || fail "the zip has no $file: $listing"
  done
fi

step "the winget and Scoop manifests"
setup_sha=$(sha256sum "$setup" | cut -d' ' -f1)
winget=$packages/winget/Krapik.Krapik
# yaml_has <file> <line...>: each line is one of the file's, as it stands.
yaml_has() {
  local file=$1 line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || fail "$(basename "$file") has no line '$line'"
  done
}
yaml_has "$winget.yaml" "PackageIdentifier: Krapik.Krapik" "PackageVersion: $version" \
  "DefaultLocale: ru-RU" "ManifestType: version"
yaml_has "$winget.installer.yaml" "PackageVersion: $version" "InstallerType: nullsoft" \
  "  Silent: /S" "  SilentWithProgress: /S" "  InstallLocation: /D=<INSTALLPATH>" \
  'ProductCode: "Krapik"' "    Scope: user" "    Scope: machine" "      Custom: /AllUsers" \
  "    InstallerUrl: $download/$(basename "$setup")" \
  "    InstallerSha256: ${setup_sha^^}"
[ "$(grep -c "InstallerSha256: ${setup_sha^^}" "$winget.installer.yaml")" -eq 2 ] \
  || fail "not every installer of the winget manifest has the installer's hash"
yaml_has "$winget.locale.ru-RU.yaml" "PackageLocale: ru-RU" 'PackageName: "Крапик"' "License: MIT"
# Scoop's JSON, read by CMake's own JSON reader.
cat > "$work/scoop.cmake" << 'EOF'
file(READ ${FILE} json)
foreach(field version "architecture;64bit;url" "architecture;64bit;hash"
        "architecture;64bit;extract_dir" "bin;0;0" "bin;0;1" "bin;1;0" "bin;1;1"
        "shortcuts;2;0" "shortcuts;2;1" "shortcuts;2;2")
  string(JSON value GET "${json}" ${field})
  string(REPLACE ";" "." name "${field}")
  message("${name}=${value}")
endforeach()
EOF
scoop=$(cmake -DFILE="$packages/krapik.json" -P "$work/scoop.cmake" 2>&1)
expected_scoop="version=$version
architecture.64bit.url=$download/$(basename "$zip")
architecture.64bit.hash=$(sha256sum "$zip" | cut -d' ' -f1)
architecture.64bit.extract_dir=krapik-$version-win64
bin.0.0=krapik-pro.com
bin.0.1=krapik-pro
bin.1.0=krapik.com
bin.1.1=krapik
shortcuts.2.0=krapik-pro.exe
shortcuts.2.1=Взять цвет с экрана
shortcuts.2.2=--pick --copy"
[ "$scoop" = "$expected_scoop" ] \
  || fail "Scoop's manifest: $(diff <(echo "$expected_scoop") <(echo "$scoop"))"

step "an older version, installed for the current user"
# The same installer made cheaply: a lower version with two files, one of
# which the newer version does not have; packed as released, with LZMA.
mkdir -p "$work/older"
echo older > "$work/older/krapik-pro.exe"
echo older > "$work/older/only-in-the-older-version.dll"
cat > "$work/older.cmake" << EOF
include($build/CPackConfig.cmake)
set(CPACK_PACKAGE_VERSION 0.9.0)
set(CPACK_PACKAGE_FILE_NAME krapik-0.9.0-win64-setup)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "$work/older;.")
set(CPACK_POST_BUILD_SCRIPTS "")
set(CPACK_PROJECT_CONFIG_FILE "")
EOF
(cd "$work" && cpack --config older.cmake -G NSIS -B "$work/older-package" > "$work/cpack-older.log" 2>&1) \
  || { cat "$work/cpack-older.log"; fail "cpack of the older version"; }
# The user's PATH before (without the folder, should an earlier run have
# left it there): the other folders in it stay as they are.
path_before=$(reg_value "$user_environment" Path)
path_set_here=
if [ -z "$path_before" ]; then
  path_before='C:\Tools;%USERPROFILE%\bin'
  wine reg add "$user_environment" /v Path /t REG_EXPAND_SZ /d "$path_before" /f > /dev/null
  path_set_here=1
fi
path_before=$(tr ';' '\n' <<< "$path_before" | grep -vixF -- "$folder_windows" | paste -sd ';')
wine "$work/older-package/krapik-0.9.0-win64-setup.exe" /S || fail "the older installer ended with status $?"
[ -f "$folder/only-in-the-older-version.dll" ] || fail "the older version is not in $folder"

step "installing silently for the current user, over the older version"
wine "$setup" /S || fail "the installer ended with status $?"
for file in krapik.exe krapik-pro.exe krapik.com krapik-pro.com Qt6Core.dll Qt6Gui.dll \
            Qt6Widgets.dll qt.conf platforms/qwindows.dll translations/qtbase_ru.qm \
            libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ ! -e "$folder/only-in-the-older-version.dll" ] || fail "a file of the older version is left"
[ ! -e "$(unix_path "$program_files")/Krapik" ] || fail "the user's install wrote to Program Files"
! has_key "$machine_uninstall_key" || fail "the user's install wrote an entry under HKLM"
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] \
  || fail "the uninstall entry has version '$(reg_value "$uninstall_key" DisplayVersion)', not $version"
[ "$(reg_value "$uninstall_key" InstallLocation)" = "$folder_windows" ] \
  || fail "the uninstall entry names '$(reg_value "$uninstall_key" InstallLocation)'"
[ "$(reg_value "$user_environment" Path)" = "$path_before;$folder_windows" ] \
  || fail "the user's PATH is '$(reg_value "$user_environment" Path)', not '$path_before;$folder_windows'"
# The entries start the windowed programs (no console window); the quick pick
# with its arguments and Ctrl+Alt+K: the modifiers Alt (4) and Ctrl (2), the key K (4B).
# shortcut_is <file> <program> <arguments> <key>
shortcut_is() {
  local expected="hotkey=$4
target=$folder_windows\\$2
arguments=$3" got
  if [ ! -f "$menu/$1" ]; then
    fail "no Start-menu entry $1 in $menu"
  elif ! got=$(shell_link "$menu/$1") || [ "$got" != "$expected" ]; then
    fail "the Start-menu entry $1 (expected, got):$(diff <(echo "$expected") <(echo "$got"))"
  fi
}
shortcut_is "Крапик Про.lnk" krapik-pro.exe "" 0000
shortcut_is "Крапик.lnk" krapik.exe "" 0000
shortcut_is "Взять цвет с экрана.lnk" krapik-pro.exe "--pick --copy" 064B

step "at the cmd prompt, in the folder and through the PATH"
# An interactive cmd reads this as typed; each command's output must come
# before the next prompt, which starts the line of the next echo.
work_windows="Z:${work//\//\\}"
cat > "$work/typed.txt" << EOF
cd /d $folder_windows
echo ==version
krapik-pro --version
echo status=%ERRORLEVEL%
echo ==bogus
krapik-pro --bogus
echo status=%ERRORLEVEL%
echo ==compact version
krapik --version
echo status=%ERRORLEVEL%
echo ==compact bogus
krapik -x
echo status=%ERRORLEVEL%
cd /d C:\\
echo ==through the PATH
krapik-pro -v
echo status=%ERRORLEVEL%
echo ==piped
for /f "delims=" %c in ('krapik-pro --version') do @echo piped: %c
echo ==pick
krapik-pro --pick
echo status=%ERRORLEVEL%
echo ==escape
krapik-pro --pick
echo status=%ERRORLEVEL%
echo ==into a file
krapik-pro --pick --dec > $work_windows\\code.txt
echo status=%ERRORLEVEL%
krapik-pro --help > $work_windows\\help-pro.txt
krapik --help > $work_windows\\help.txt
exit
EOF
wine cmd < "$work/typed.txt" > "$work/prompt.txt" 2>&1 &
prompt=$!
# pick_by <how>: waits for the covers of the next pick and ends it with a
# click on the pattern or a key, then for the covers to go (the next pick's
# may have the same window number).
pick_by() {
  local window
  if ! wait_for 60 has_cover; then
    fail "no covers of a pick ($1)"
    return
  fi
  window=$(cover)
  if [ "$1" = click ]; then
    # Moved after the covers came up, so that Wine reads where it is now;
    # from beside the pattern, since --sync waits for a move and waits long
    # when the pointer is there already.
    xdotool mousemove $((pattern_at[0] - 10)) "${pattern_at[1]}" \
      mousemove --sync "${pattern_at[0]}" "${pattern_at[1]}" click 1
  else
    xdotool windowfocus --sync "$window" 2> /dev/null
    xdotool key "$1"
  fi
  wait_for 30 no_cover || fail "the covers stayed after the pick ($1)"
}
pick_by click
pick_by Escape
pick_by click
wait_for 60 sh -c "! kill -0 $prompt 2> /dev/null" || { fail "cmd did not end"; kill "$prompt"; }
wait "$prompt"
# The prompts taken off, and the lines before the first echo.
transcript=$(tr -d '\r' < "$work/prompt.txt" | sed 's/^\([A-Za-z]:\\[^>]*>\)*//' | grep -v '^$' \
  | sed -n '/^==version$/,$p')
expected="==version
krapik-pro $version
status=0
==bogus
krapik-pro: неизвестный параметр «--bogus». Справка: krapik-pro --help
status=2
==compact version
krapik $version.0
status=0
==compact bogus
krapik: неизвестный параметр «-x». Справка: krapik --help
status=2
==through the PATH
krapik-pro $version
status=0
==piped
piped: krapik-pro $version
==pick
$pattern_color
status=0
==escape
status=1
==into a file
status=0"
[ "$transcript" = "$expected" ] \
  || fail "at the cmd prompt (expected, got):$(diff <(echo "$expected") <(echo "$transcript"))"
# Exactly the code, in decimal, and the end of a Windows line.
printf '%d,%d,%d\r\n' "0x${pattern_color:0:2}" "0x${pattern_color:2:2}" "0x${pattern_color:4:2}" \
  > "$work/expected-code.txt"
cmp -s "$work/code.txt" "$work/expected-code.txt" \
  || fail "the pick into a file wrote '$(od -c "$work/code.txt" 2>&1)'"
# The help says how the prompt meets the programs; krapik-pro's names the quick pick's key.
grep -qF 'krapik-pro.com' "$work/help-pro.txt" && grep -qF 'Ctrl+Alt+K' "$work/help-pro.txt" \
  || fail "krapik-pro --help says nothing of the console launcher or the quick pick: $(cat "$work/help-pro.txt")"
grep -qF 'krapik.com' "$work/help.txt" \
  || fail "krapik --help says nothing of the console launcher: $(cat "$work/help.txt")"

step "Ctrl+C during a pick"
# Windows sends Ctrl+C to the console's programs, here the launcher alone:
# Wine turns SIGINT to a process into that event.
wine "$folder/krapik-pro.com" --pick > /dev/null 2>&1 &
launcher=$!
if wait_for 60 has_cover; then
  kill -INT "$launcher"
  status=0
  wait_for 30 sh -c "! kill -0 $launcher 2> /dev/null" || fail "the launcher went on after Ctrl+C"
  wait "$launcher" || status=$?
  [ "$status" -eq 1 ] || fail "Ctrl+C ended the pick with status $status, not 1"
  wait_for 30 no_cover || fail "covers left after Ctrl+C"
  wait_for 30 no_pick_left || fail "krapik-pro.exe still runs after Ctrl+C"
else
  fail "no covers of the pick for Ctrl+C"
  kill "$launcher" 2> /dev/null
  wait "$launcher" 2> /dev/null
fi

step "the installed programs, with only what the installer put beside them"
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

step "uninstalling silently"
# The uninstaller runs from a copy of itself and returns at once: wait for its work.
wine "$folder/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wait_for 60 test ! -e "$folder" || fail "left behind: $(find "$folder" | head -n 20)"
wait_for 30 test ! -e "$menu" || fail "Start-menu entries left behind: $(ls "$menu")"
! has_key "$uninstall_key" || fail "the uninstall entry is left"
[ "$(reg_value "$user_environment" Path)" = "$path_before" ] \
  || fail "the user's PATH is '$(reg_value "$user_environment" Path)' after, '$path_before' before"
[ -z "$path_set_here" ] || wine reg delete "$user_environment" /v Path /f > /dev/null

step "for all users, into a folder of the caller's choice"
machine_path_before=$(reg_value "$machine_environment" Path)
chosen='C:\Krapik test\Krapik'
chosen_folder=$(unix_path "$chosen")
all_menu=$(unix_path "$program_data")/Microsoft/Windows/Start\ Menu/Programs/Крапик
# /D= as the last option, unquoted with its blank, as cmd passes it on; cmd
# waits for the installer, a windowed program, only when told to.
printf '@start "" /wait "Z:%s" /AllUsers /S /D=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' \
  "${setup//\//\\}" "$chosen" > "$work/all-users.bat"
wine cmd /c "Z:${work//\//\\}\\all-users.bat" || fail "the installer for all users ended with status $?"
[ -f "$chosen_folder/krapik-pro.com" ] || fail "not installed for all users in $chosen"
[ "$(reg_value "$machine_uninstall_key" InstallLocation)" = "$chosen" ] \
  || fail "the all-users entry names '$(reg_value "$machine_uninstall_key" InstallLocation)'"
[ "$(reg_value "$machine_environment" Path)" = "$machine_path_before;$chosen" ] \
  || fail "the machine's PATH is '$(reg_value "$machine_environment" Path)'"
[ -f "$all_menu/Взять цвет с экрана.lnk" ] || fail "no quick pick in every user's Start menu"
! has_key "$uninstall_key" || fail "the all-users install wrote an entry under HKCU"
wine "$chosen_folder/Uninstall.exe" /S || fail "the all-users uninstaller ended with status $?"
wait_for 60 test ! -e "$chosen_folder" || fail "left behind: $(find "$chosen_folder" | head -n 20)"
wait_for 30 test ! -e "$all_menu" || fail "all-users Start-menu entries left behind: $(ls "$all_menu")"
! has_key "$machine_uninstall_key" || fail "the all-users uninstall entry is left"
[ "$(reg_value "$machine_environment" Path)" = "$machine_path_before" ] \
  || fail "the machine's PATH is '$(reg_value "$machine_environment" Path)' after the uninstall"
rmdir "$(dirname "$chosen_folder")" 2> /dev/null

if [ "$failures" -eq 0 ]; then
  echo "PASS"
  exit 0
fi
exit 1
