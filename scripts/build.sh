#!/bin/sh
# Configures (once) and builds into build/: everything, or only the targets
# given; --configure only configures.
#
#     sh scripts/build.sh [--configure | TARGET...]
set -eu
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" = "--configure" ]; then
  exit 0
elif [ $# -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi
