#!/usr/bin/env bash
# Installs what Tavrel needs, builds it and runs every test: the Linux
# build's tests, the fuzz targets for 30 seconds each, then the Windows
# backend's tests (built with MinGW-w64 and run under Wine), then the Windows
# program and its installer (scripts/build-windows.sh), tested under Wine.
#   --sanitize   instead, build in a second folder with AddressSanitizer and
#                UndefinedBehaviorSanitizer and run the Linux tests there.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

dir="$ROOT/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$ROOT/build-sanitize"
  options=(-DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON -DTAVREL_BUILD_BENCH=OFF -DTAVREL_WERROR=ON)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

install_packages
build_tree "$dir" "${options[@]}"
(cd "$dir" && ctest --output-on-failure --timeout 600)
if [ "${1:-}" != "--sanitize" ]; then
  # Each fuzz target for a bounded 30 seconds (a longer run: scripts/fuzz.sh 3600).
  bash "$ROOT/scripts/fuzz.sh" 30
  bash "$ROOT/scripts/test-windows.sh"
  # The Windows program and its installer, built here and tested under Wine.
  bash "$ROOT/scripts/build-windows.sh"
  bash "$ROOT/scripts/windows/test-app.sh"
fi
