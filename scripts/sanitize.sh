#!/bin/sh
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (TESSELINO_SANITIZE) into build-asan/ and runs them.
#
#     sh scripts/sanitize.sh [--with-ui]
#
# Without --with-ui the window programs and window tests are left out: that
# is the core run .ci/run makes after the normal tests.
set -eu
cd "$(dirname "$0")/.."
UI=OFF
[ "${1:-}" = "--with-ui" ] && UI=ON
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELINO_SANITIZE=ON \
  -DTESSELINO_WITH_UI="$UI" -DTESSELINO_WITH_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
