#!/usr/bin/env bash
# Installs what Tavrel needs, builds it and starts it. With no display it
# says so and shows a command-line lookup instead.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build_tree "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

PROGRAM="$ROOT/build/bin/tavrel"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$PROGRAM"
fi
echo "No display found: the windows cannot be shown here. A command-line lookup instead:"
echo "\$ $PROGRAM --lookup doc"
"$PROGRAM" --lookup doc || true
echo
echo "Start the windows where a display is available: $PROGRAM"
