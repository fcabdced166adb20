#!/usr/bin/env bash
# Builds the Overpass decoder fuzzer with clang (libFuzzer, AddressSanitizer, UBSan) in its
# own build folder and runs it.
# Usage: fuzz/run-overpass-fuzzer.sh [seconds=600] [extra libFuzzer flags...]
# The seeds are tests/fixtures/overpass-corpus (read only); inputs the fuzzer finds go to
# build-fuzz/corpus, crashes and leaks to build-fuzz/artifacts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
out="${LUMIVEX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/corpus" "$out/artifacts"

sources=(
  "$here/fuzz/OverpassDecoderFuzzer.cpp"
  "$here/src/Manager/Overpass/OverpassDecoder.cpp"
  "$here/src/Manager/Overpass/OverpassResponse.cpp"
  "$here/src/Manager/Overpass/OverpassTags.cpp"
)
# Qt Core only for the error of a refused answer; Qt itself is not instrumented.
read -r -a qt_flags <<<"$(pkg-config --cflags --libs Qt6Core)"
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here/src" "${sources[@]}" "${qt_flags[@]}" -o "$out/overpass_decoder_fuzzer"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$out/overpass_decoder_fuzzer" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$here/fuzz/overpass.dict" -artifact_prefix="$out/artifacts/" \
  "$@" "$out/corpus" "$here/tests/fixtures/overpass-corpus"
