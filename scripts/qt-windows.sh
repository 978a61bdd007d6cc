#!/usr/bin/env bash
# Qt for Windows, once per machine: cross-builds a trimmed shared qtbase
# (Core, Gui, Widgets, Test; the windows and offscreen platform plugins) from
# Debian's own qt6-base source with mingw-w64, into a cache outside the
# checkout, keyed by Qt's version and the configure line. Does nothing when
# that build is already there.
#   scripts/qt-windows.sh            build if missing; prints the prefix last
#   scripts/qt-windows.sh --prefix   only print where the prefix is (or would be)
# The cache is $KRAPIK_CACHE, else /var/cache/krapik for root and
# ~/.cache/krapik for others. Needs the packages of `scripts/deps.sh windows`.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -eq 0 ]; then
  cache=${KRAPIK_CACHE:-/var/cache/krapik}
else
  cache=${KRAPIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/krapik}
fi

# The host Qt's version is the version built: the host tools must match it.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
features=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_testlib=ON -DFEATURE_freetype=ON
  -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
)
# The compiler's version stands for the toolchain: a change to the project's
# toolchain file must not cost a rebuild of Qt.
key=$( (echo "$qt_version"; printf '%s\n' "${features[@]}"; x86_64-w64-mingw32-g++-posix -dumpversion) \
  | sha256sum | cut -c1-12)
prefix="$cache/qt-windows-${qt_version%%+*}-$key"

if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

started=$SECONDS
work="$cache/qt-windows-work-$key"
rm -rf "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/src"

# The source comes from the archive the system installs from: each of its
# binary entries is given a source twin in a sources folder of our own, so
# the system's own lists stay as they are.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$file" > "$work/apt/sources.list.d/$(basename "$file")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$work/apt/sources.list.d/system.list"
fi
apt_options=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists"
)
echo "Qt for Windows: fetching the source of qt6-base $qt_version"
apt-get "${apt_options[@]}" update -qq
(cd "$work/src" && apt-get "${apt_options[@]}" source -qq "qt6-base=$qt_version")
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)

# Qt records the toolchain it was built with and loads it again for every
# program configured against it: keep a copy that outlives the checkout.
mkdir -p "$prefix"
cp "$top/cmake/windows-toolchain.cmake" "$prefix/krapik-windows-toolchain.cmake"

echo "Qt for Windows: configuring (about 3 minutes on 2 cores)"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/krapik-windows-toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${features[@]}" > "$work/configure.log" 2>&1 \
  || { tail -n 40 "$work/configure.log"; exit 1; }
echo "Qt for Windows: building (35 to 40 minutes on 2 cores)"
cmake --build "$work/build" -j "$(nproc)" > "$work/build.log" 2>&1 \
  || { tail -n 40 "$work/build.log"; exit 1; }
cmake --install "$work/build" > "$work/install.log" 2>&1 \
  || { tail -n 40 "$work/install.log"; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "Qt for Windows: built in $((SECONDS - started)) s"
echo "$prefix"
