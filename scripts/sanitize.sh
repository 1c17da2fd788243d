#!/bin/sh
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (TESSELINO_SANITIZE) into build-asan/ and runs them; with --thread, builds
# the core tests with ThreadSanitizer (TESSELINO_TSAN) into build-tsan/ and
# runs the tests of the work on worker threads: generation, loading, photos.
#
#     sh scripts/sanitize.sh [--with-ui | --thread]
#
# Without --with-ui the window programs and window tests are left out: that
# is the core run .ci/run makes after the normal tests.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--thread" ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELINO_TSAN=ON \
    -DTESSELINO_WITH_UI=OFF -DTESSELINO_WITH_BENCH=OFF >/dev/null
  cmake --build build-tsan -j "$(nproc)" --target tests_platform tests_game_engine tests_game_persistence
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
  # More threads than cores: the workers interleave and hand their turns over.
  export TESSELINO_THREADS=4
  build-tsan/bin/tests_platform --gtest_filter='RunInChunks*:WorkerThreads*:LoadPicture*:JpegFile*:BoxScaler*:BandedBoxScaler*'
  build-tsan/bin/tests_game_engine
  build-tsan/bin/tests_game_persistence
  exit 0
fi
UI=OFF
[ "${1:-}" = "--with-ui" ] && UI=ON
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELINO_SANITIZE=ON \
  -DTESSELINO_WITH_UI="$UI" -DTESSELINO_WITH_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
