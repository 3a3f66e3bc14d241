#!/usr/bin/env bash
# Builds the Windows backend's Win32 layer and its tests for Windows with
# MinGW-w64 and runs them under Wine, with no display: a fresh Wine prefix
# for the run with Wine's null graphics driver, and one wineserver kept
# alive for all the tests and ended afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(cmake ninja-build ccache googletest qt6-base-dev g++-mingw-w64-x86-64-posix wine64 locales)
dir="$ROOT/build-windows"

install_packages
cmake -S "$ROOT/tests/windows" -B "$dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/tests/windows/wine-run.sh"
cmake --build "$dir" -j "$(nproc)"

# A fresh Wine prefix with the null graphics driver and the Chinese locale
# Wine needs (compiled into the build folder), ended with this script.
source "$ROOT/scripts/windows/wine-session.sh"
start_wine_session "$dir/locale"

# One process holds Wine's desktop for the whole run (see --hold-desktop in
# tests/windows/main.cpp); the wineserver ends it with the rest.
"$ROOT/tests/windows/wine-run.sh" "$dir/bin/test_win32api.exe" --hold-desktop >"$WINEPREFIX/desktop.log" 2>&1 &
for _ in $(seq 300); do
  grep -q ready "$WINEPREFIX/desktop.log" && break
  sleep 0.1
done
grep -q ready "$WINEPREFIX/desktop.log" || { echo "Wine's desktop did not start:"; cat "$WINEPREFIX/desktop.log"; exit 1; }

cd "$dir"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
