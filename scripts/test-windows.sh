#!/usr/bin/env bash
# Builds the Windows backend's Win32 layer and its tests for Windows with
# MinGW-w64 and runs them under Wine, with no display: a fresh Wine prefix
# for the run with Wine's null graphics driver, and one wineserver kept
# alive for all the tests and ended afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(cmake ninja-build ccache googletest qt6-base-dev g++-mingw-w64-x86-64-posix wine64 locales)
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
dir="$ROOT/build-windows"

install_packages
cmake -S "$ROOT/tests/windows" -B "$dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/tests/windows/wine-run.sh"
cmake --build "$dir" -j "$(nproc)"

# The Chinese locale Wine needs, compiled into the build folder.
source "$ROOT/scripts/windows/wine-session.sh"
compile_wine_locale "$dir/locale"

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tavrel-wine.XXXXXX")"
export LOCPATH WINEPREFIX WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
stop_wine() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT

echo "Preparing the Wine prefix $WINEPREFIX"
"$WINESERVER" -p
# Without Mono and Gecko: the tests need neither, and their installers
# would only be looked for.
WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8 "$WINE" wineboot --init >/dev/null 2>&1
"$ROOT/tests/windows/wine-run.sh" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# The desktop that the first start made has no graphics driver: start the
# wineserver anew (it saves the registry on the way) so that the next
# desktop takes the null driver.
"$WINESERVER" -k
"$WINESERVER" -w
"$WINESERVER" -p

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
