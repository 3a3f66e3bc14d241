#!/bin/sh
# Runs a Windows program of the tests under Wine: CTest's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR) for the build in build-windows. It uses the
# Wine prefix named by WINEPREFIX, which scripts/test-windows.sh prepares
# (null graphics driver, a wineserver kept alive for the run).
set -eu
if [ -z "${WINEPREFIX:-}" ] || [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
  echo "wine-run.sh: WINEPREFIX must name a prepared Wine prefix; scripts/test-windows.sh makes one" >&2
  exit 1
fi
export WINEDEBUG=-all
# The users' ANSI code page is 936 (GBK): Wine takes it from the locale.
# Wine also names files through the locale, so it must exist (installed, or
# compiled where LOCPATH points, as scripts/test-windows.sh does).
export LC_ALL=zh_CN.UTF-8
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
  echo "wine-run.sh: the locale zh_CN.UTF-8 is missing; scripts/test-windows.sh compiles one (LOCPATH)" >&2
  exit 1
fi
unset DISPLAY WAYLAND_DISPLAY
exec "${TAVREL_WINE:-/usr/lib/wine/wine64}" "$@"
