#!/bin/sh
# Installs what is missing, builds, and starts the game.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
sh scripts/build.sh
if [ -x build/bin/puzzle ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: the game runs on Qt's VNC platform."
    echo "Connect a VNC viewer to localhost:5900 to play. Stop it with Ctrl+C."
    exec build/bin/puzzle -platform vnc:port=5900
  fi
  exec build/bin/puzzle
fi
echo "The game window is not built yet; here is the puzzle tool instead."
exec build/bin/puzzle-tool --help
