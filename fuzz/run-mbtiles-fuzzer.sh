#!/usr/bin/env bash
# Builds the MBTiles fuzzer with clang (libFuzzer, AddressSanitizer, UBSan) in its own build
# folder and runs it. Qt and SQLite come from Debian, uninstrumented: the coverage that guides
# it is the reader's and the tile decoding's own.
# Usage: fuzz/run-mbtiles-fuzzer.sh [seconds=600] [extra libFuzzer flags...]
# The seeds are tests/fixtures/mbtiles-corpus (read only); inputs the fuzzer finds go to
# build-fuzz/mbtiles-corpus, crashes, leaks and hangs to build-fuzz/mbtiles-artifacts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
out="${LUMIVEX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/mbtiles-corpus" "$out/mbtiles-artifacts"

sources=(
  "$here/fuzz/MBTilesFuzzer.cpp"
  "$here/src/Platform/Map/MBTilesReader.cpp"
  "$here/src/Platform/Map/TileLoader.cpp"
  "$here/src/Platform/Core/Console.cpp"
)
# shellcheck disable=SC2046
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here/src" $(pkg-config --cflags Qt6Gui sqlite3) "${sources[@]}" \
  $(pkg-config --libs Qt6Gui sqlite3) -o "$out/mbtiles_fuzzer"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$out/mbtiles_fuzzer" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$here/fuzz/mbtiles.dict" -artifact_prefix="$out/mbtiles-artifacts/" \
  "$@" "$out/mbtiles-corpus" "$here/tests/fixtures/mbtiles-corpus"
