#!/bin/sh
# Installs what is missing, builds the game and its data (nothing else, so it
# starts soon), and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
sh scripts/build.sh --configure
# Without Qt there is no game window: the puzzle tool stands in.
if cmake --build build --target help | grep -q '^puzzle:'; then
  sh scripts/build.sh puzzle copy_assets
else
  sh scripts/build.sh puzzle-tool
fi
if [ ! -x build/bin/puzzle ]; then
  echo "The game window is not built yet; here is the puzzle tool instead."
  exec build/bin/puzzle-tool --help
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/puzzle
fi

# No display: the game gets its own VNC desktop. It accepts connections from
# this machine only (Qt's own VNC platform would listen on every network
# interface without a password); from elsewhere, tunnel through ssh.
n=1
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
port=$((5900 + n))
Xvnc ":$n" -localhost -SecurityTypes None -geometry 1280x900 -depth 24 -rfbport "$port" \
  >/tmp/tesselino-vnc.log 2>&1 &
vnc=$!
trap 'kill "$vnc" 2>/dev/null || true' EXIT INT TERM
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ "$i" -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
echo "No display found: the game runs on a VNC desktop of its own."
echo "Connect a VNC viewer on this machine to localhost:$port to play"
echo "(from another machine: ssh -L $port:localhost:$port <this machine>, then localhost:$port)."
echo "The game ends when you close its window, or here with Ctrl+C."
DISPLAY=":$n" build/bin/puzzle
