#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for a set time.
#
#     sh scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); no TARGET means all. A target is named
# fuzz_NAME or just NAME ("package"); only the named ones are built. FUZZ_JOBS targets run
# at once (default 2). First every target replays its regression files
# (tests/inputs/NAME-*, for target fuzz_NAME). The corpus of each target grows
# in build-fuzz/corpus/TARGET (seeded from files our writers make), a crash
# lands in build-fuzz/crashes/TARGET/, the log in build-fuzz/logs/TARGET.log.
# The last lines give executions and coverage per target; the exit status is
# 1 when a regression file or a target crashed.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
[ $# -gt 0 ] && shift
JOBS="${FUZZ_JOBS:-2}"
OUT=build-fuzz

# clang 16 is the first Debian clang that compiles libstdc++ 12's std::expected.
if ! command -v clang++-16 >/dev/null 2>&1 || [ ! -d /usr/lib/llvm-16/lib/clang/16/lib/linux ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
    clang-16 libclang-rt-16-dev
fi
[ -f "$OUT/build.ninja" ] || CC=clang-16 CXX=clang++-16 cmake -S . -B "$OUT" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELINO_FUZZ=ON -DTESSELINO_WITH_UI=OFF -DTESSELINO_WITH_BENCH=OFF
TARGETS=""
for t in "$@"; do
  case "$t" in
  fuzz_*) TARGETS="$TARGETS $t" ;;
  *) TARGETS="$TARGETS fuzz_$t" ;;
  esac
done
if [ -n "$TARGETS" ]; then
  # shellcheck disable=SC2086
  cmake --build "$OUT" -j "$(nproc)" --target fuzz-seeds $TARGETS
else
  cmake --build "$OUT" -j "$(nproc)" --target fuzz
  TARGETS=$(cd "$OUT/bin" && ls fuzz_* | sort)
fi
rm -rf "$OUT/seeds"
"$OUT/bin/fuzz-seeds" "$OUT/seeds"
# Picture seeds of every kind a camera or a paint program writes, made by
# ImageMagick: palette, 16-bit, interlaced and transparent PNG, lossy and
# lossless WebP, HEIC and AVIF, run-length bitmaps, a rotated JPEG.
if command -v convert >/dev/null 2>&1; then
  s="$OUT/seeds"
  mkdir -p "$s/fuzz_png" "$s/fuzz_webp" "$s/fuzz_heif" "$s/fuzz_bitmap" "$s/fuzz_jpeg"
  src="-size 24x16 gradient:red-blue"
  convert $src -colors 16 "PNG8:$s/fuzz_png/palette.png"
  convert $src -depth 16 "PNG48:$s/fuzz_png/deep.png"
  convert $src -interlace PNG "$s/fuzz_png/interlaced.png"
  convert $src -alpha set -channel A -evaluate set 50% "PNG32:$s/fuzz_png/alpha.png"
  convert $src -colorspace Gray "$s/fuzz_png/grey.png"
  convert $src -quality 60 "$s/fuzz_webp/lossy.webp"
  convert $src -define webp:lossless=true "$s/fuzz_webp/lossless.webp"
  convert $src -alpha set -channel A -evaluate set 50% "$s/fuzz_webp/alpha.webp"
  convert $src -quality 50 "$s/fuzz_heif/small.heic" 2>/dev/null || true
  convert $src -quality 50 "$s/fuzz_heif/small.avif" 2>/dev/null || true
  convert $src -colors 200 -compress RLE "BMP3:$s/fuzz_bitmap/rle8.bmp"
  convert $src -colors 12 -depth 4 -compress RLE "BMP3:$s/fuzz_bitmap/rle4.bmp"
  convert $src -orient RightTop "$s/fuzz_jpeg/rotated.jpg"
fi
mkdir -p "$OUT/logs"
SYMBOLIZER=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[ -z "$SYMBOLIZER" ] || export ASAN_SYMBOLIZER_PATH="$SYMBOLIZER"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/fuzz/lsan-suppressions.txt"

status=0
for t in $TARGETS; do
  inputs=$(ls tests/inputs/"${t#fuzz_}"-* 2>/dev/null || true)
  [ -n "$inputs" ] || continue
  # shellcheck disable=SC2086
  if ! "$OUT/bin/$t" $inputs >"$OUT/logs/$t.replay.log" 2>&1; then
    echo "$t: a regression file fails again, see $OUT/logs/$t.replay.log"
    status=1
  fi
done

run_one() {
  t="$1"
  rm -rf "$OUT/crashes/$t"
  mkdir -p "$OUT/corpus/$t" "$OUT/crashes/$t" "$OUT/seeds/$t"
  "$OUT/bin/$t" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$OUT/crashes/$t/" "$OUT/corpus/$t" "$OUT/seeds/$t" >"$OUT/logs/$t.log" 2>&1 || true
}

# At most JOBS targets at once.
running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done
wait

printf '%-24s %12s %8s %8s %8s %8s\n' target executions cov ft corpus crashes
for t in $TARGETS; do
  log="$OUT/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
  cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  corpus=$(ls "$OUT/corpus/$t" | wc -l)
  crashes=$(ls "$OUT/crashes/$t" | wc -l)
  [ "$crashes" -eq 0 ] || status=1
  printf '%-24s %12s %8s %8s %8s %8s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$crashes"
done
exit $status
