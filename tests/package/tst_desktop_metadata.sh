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

for id in org.example.krapik org.example.krapik_pro; do
  check "$id.desktop" desktop-file-validate "$resources/$id.desktop"
  check "$id.metainfo.xml" appstreamcli validate --no-net "$metainfo/$id.metainfo.xml"
  # The metadata must launch the desktop entry of the same id.
  check "$id launchable" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$metainfo/$id.metainfo.xml"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
