#!/bin/sh
# Builds the Debian package: build-package/tesselino_VERSION-1_ARCH.deb.
# The game and its tools only (no tests, no benchmarks), for the prefix /usr
# with the game in /usr/games as Debian has it, stripped, its dependencies
# worked out from the libraries it links.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
[ -f build-package/build.ninja ] || cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DTESSELINO_GAME_BINDIR=games -DTESSELINO_WITH_TESTS=OFF -DTESSELINO_WITH_BENCH=OFF
cmake --build build-package -j "$(nproc)"
rm -f build-package/tesselino_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/tesselino_*.deb
