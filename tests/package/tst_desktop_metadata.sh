#!/usr/bin/env bash
# Validates both desktop entries and both AppStream metadata files.
#   tst_desktop_metadata.sh <resources dir> <dir of the configured metainfo files>
set -uo pipefail

resources=$1
metainfo=$2
passed=0
failed=0

check() {
  local what=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "PASS: $what"
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
    echo "$output"
  fi
}

for tool in appstreamcli desktop-file-validate; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAIL: $tool is missing (scripts/deps.sh test installs it)"
    exit 1
  fi
done

# Valid, with nothing to warn about (only hints and infos).
validate_clean() {
  local output
  output=$(appstreamcli validate --no-net "$1" 2>&1) || { echo "$output"; return 1; }
  if grep -qE '^[WE]:' <<< "$output"; then
    echo "$output"
    return 1
  fi
}

for id_program in org.example.krapik:krapik org.example.krapik_pro:krapik-pro; do
  id=${id_program%%:*}
  program=${id_program#*:}
  check "$id.desktop" desktop-file-validate "$resources/$id.desktop"
  check "$id.metainfo.xml" validate_clean "$metainfo/$id.metainfo.xml"
  check "$id project license" grep -q '<project_license>MIT</project_license>' "$metainfo/$id.metainfo.xml"
  # The program's window class (its name) pairs the window with the entry.
  check "$id StartupWMClass" grep -qx "StartupWMClass=$program" "$resources/$id.desktop"
  # The metadata must launch the desktop entry of the same id.
  check "$id launchable" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$metainfo/$id.metainfo.xml"
done
# krapik-pro's quick pick, which launchers offer and desktops bind a key to.
check "krapik-pro quick pick action" grep -qx 'Exec=krapik-pro --pick --copy' \
  "$resources/org.example.krapik_pro.desktop"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
