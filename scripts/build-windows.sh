#!/usr/bin/env bash
# Builds Tavrel for 64-bit Windows on this Debian machine and makes its
# Chinese installer:
#   - Qt for Windows (qtbase, static) and SQLite from Debian's source
#     packages, built once into a cache folder outside the tree
#     (scripts/windows/build-qt.sh, build-sqlite.sh);
#   - the host build (build/) for the tools whose output the Windows program
#     ships: kxsbuild (database, default configuration) and artbuild (the
#     pictures drawn from our SVG art, the icon);
#   - build-win/: tavrel.exe, statically linked, in a program folder laid out
#     like build/bin/, and the installer made with NSIS.
# Its last two lines are the program folder and the installer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES+=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev tcl nsis qt6-translations-l10n)
install_packages

toolchain="$ROOT/cmake/mingw-w64-x86_64.cmake"
qt="$(bash "$ROOT/scripts/windows/build-qt.sh" "$toolchain" | tail -n 1)"
sqlite="$(bash "$ROOT/scripts/windows/build-sqlite.sh" | tail -n 1)"

# The host's tools, from the Linux build folder.
host="$ROOT/build"
[ -f "$host/build.ninja" ] || cmake -S "$ROOT" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$host" -j "$(nproc)" --target kxsbuild artbuild

dir="$ROOT/build-win"
cmake -S "$ROOT" -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_AUTORCC_OPTIONS=--no-zstd \
  -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" \
  -DTAVREL_HOST_TOOLS_DIR="$host" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
  -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")"
installer="$(bash "$ROOT/scripts/windows/make-installer.sh" "$dir/bin" "$version" "$dir/pictures/tavrel.ico" \
  "$dir/Tavrel-$version-setup.exe" | tail -n 1)"
echo "$dir/bin"
echo "$installer"
