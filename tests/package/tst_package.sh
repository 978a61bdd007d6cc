#!/usr/bin/env bash
# Builds the .deb with CPack from a built tree, lets lintian judge it (no error,
# no warning), unpacks it into a temporary folder (no system install), checks
# its contents and starts both programs from there on the X server of the
# test, waiting for each to show a window.
#   tst_package.sh <build dir>
set -euo pipefail

build=$1
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "0 passed, 1 failed"
  exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps xdotool xprop appstreamcli lintian; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# Dependencies were computed from the binaries.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6core6 libqt6svg6 qt6-translations-l10n fonts-liberation; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

# Each package once.
duplicates=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//' | sort | uniq -d)
[ -z "$duplicates" ] || fail "Depends lists more than once: $duplicates"

# Errors and warnings fail; infos and pedantic notes may stay.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 \
    || grep -qE '^[EW]: ' "$work/lintian.log"; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings"
fi
echo "PASS: lintian: no error, no warning"

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
copyright=$share/doc/krapik/copyright
[ -f "$copyright" ] || fail "missing $copyright"
grep -q '^License: Expat$' "$copyright" || fail "$copyright names no license"
for id_program in org.example.krapik:krapik org.example.krapik_pro:krapik-pro; do
  id=${id_program%%:*}
  program=${id_program#*:}
  desktop=$share/applications/$id.desktop
  [ -f "$desktop" ] || fail "missing $desktop"
  [ -f "$share/metainfo/$id.metainfo.xml" ] || fail "missing metainfo of $id"
  # The entry starts a program of the package and names an icon that it ships.
  exec_line=$(grep -m1 '^Exec=' "$desktop" | cut -d= -f2- | cut -d' ' -f1)
  [ "$exec_line" = "$program" ] && [ -x "$root/usr/bin/$exec_line" ] \
    || fail "$desktop: Exec=$exec_line is not a program of the package"
  icon=$(grep -m1 '^Icon=' "$desktop" | cut -d= -f2-)
  [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
  for size in 16 32 48 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon $icon"
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
  done
done
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# The manual pages and the changelogs, compressed without a name or a time in
# the gzip header: the package builds the same twice.
version=$(dpkg-deb -f "$deb" Version)
doc=$share/doc/krapik
for gz in "$share/man/man1/krapik.1.gz" "$share/man/man1/krapik-pro.1.gz" \
          "$doc/changelog.gz" "$doc/changelog.Debian.gz"; do
  [ -f "$gz" ] || fail "missing $gz"
  # Byte 3: the flags (8 = a file name follows); bytes 4 to 7: the time.
  header=$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')
  [ $((0x${header:0:2} & 8)) -eq 0 ] && [ "${header:2}" = 00000000 ] \
    || fail "$gz: gzip header holds a name or a time ($header)"
done
# A new version needs its entry in both logs.
upstream=$(zcat "$doc/changelog.gz")
grep -q "^$version — " <<< "$upstream" || fail "changelog.gz has no entry for $version"
debian=$(zcat "$doc/changelog.Debian.gz")
[[ ${debian%%$'\n'*} == "krapik ($version) "* ]] || fail "changelog.Debian.gz does not start with $version"
for program in krapik krapik-pro; do
  page=$(zcat "$share/man/man1/$program.1.gz")
  grep -q "^\.TH .* \"Крапик $version\"" <<< "$page" || fail "$program.1 names no version $version"
done
echo "PASS: manual pages and changelogs of $version"

# Start each program from the unpacked tree and wait for its window.
for program in krapik krapik-pro; do
  "$root/usr/bin/$program" > "$work/$program.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2> /dev/null | head -n1) \
    || true
  if [ -z "$window" ]; then
    cat "$work/$program.log"
    fail "$program showed no window within 30 s"
  fi
  kill -0 "$pid" 2> /dev/null || fail "$program exited after showing its window"
  # Docks pair the window with its launcher through the entry's StartupWMClass.
  id=org.example.krapik
  [ "$program" = krapik-pro ] && id=org.example.krapik_pro
  wmclass=$(grep -m1 '^StartupWMClass=' "$share/applications/$id.desktop" | cut -d= -f2-)
  [ -n "$wmclass" ] || fail "$id.desktop has no StartupWMClass"
  actual=$(xprop -id "$window" WM_CLASS | cut -d= -f2- | sed 's/^ //')
  [ "$actual" = "\"$wmclass\", \"$wmclass\"" ] \
    || fail "$program: WM_CLASS is $actual, the entry says $wmclass"
  echo "PASS: $program shows window $window ($(xdotool getwindowname "$window"), WM_CLASS $actual)"
done

echo "1 passed, 0 failed"
