#!/usr/bin/env bash
# Builds a static Qt (Core, Gui, Widgets and the Windows platform plugin)
# for 64-bit Windows from Debian's qt6-base source, with MinGW-w64 and the
# host's Qt tools, and installs it into a cache folder outside the source
# tree. A finished build (its stamp file, written last) is reused.
#   scripts/windows/build-qt.sh TOOLCHAIN_FILE
# Prints the installed prefix as its last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sources.sh"

toolchain="$(realpath "$1")"
host="$(host_version qt6-base-dev)"
upstream="${host%%+*}"
upstream="${upstream%%-*}"
prefix="${TAVREL_QT_WINDOWS_PREFIX:-$TAVREL_CACHE/qt-$upstream-mingw-static}"

# The configuration: only what the program uses, OpenGL fully off (all four
# switches, or the Windows platform plugin does not compile), Direct2D off
# together with DirectWrite 3 (or the DirectWrite font database does not
# link), no tablet events (the source has no wintab), bundled third-party
# libraries so that nothing but system DLLs is needed.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
)
wanted="qt6-base $host; ${options[*]}"

if finished_build "$prefix" "$wanted"; then
  echo "$prefix"
  exit 0
fi

src="$TAVREL_CACHE/src/qt6-base-$host"
build="$TAVREL_CACHE/build/qt6-base-$host-mingw"
fetch_source qt6-base "$host" "$src" >&2

start=$(date +%s)
echo "Building Qt $upstream for Windows into $prefix (takes a while; log: $build.log)" >&2
rm -rf "$prefix"
mkdir -p "$build"
{
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}"
  cmake --build "$build" -j "${TAVREL_BUILD_JOBS:-$(nproc)}"
  cmake --install "$build"
} >"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; echo "Qt build failed; log: $build.log" >&2; exit 1; }
finish_build "$prefix" "$wanted"
echo "Qt for Windows built in $(( $(date +%s) - start )) s" >&2
rm -rf "$build"
echo "$prefix"
