#!/usr/bin/env bash
# Builds one fuzz target (fuzz/build-fuzzer.sh) and runs it on its seeds and beyond.
#
# Usage: fuzz/run-fuzzer.sh NAME [SECONDS=600] [extra libFuzzer flags...]
#
# The seeds stay read only; inputs the fuzzer finds go to $out/corpus/NAME, crashes, leaks
# and time-outs to $out/artifacts/NAME, the log to $out/logs/NAME.log, where $out is
# $LUMIVEX_FUZZ_BUILD_DIR or build-fuzz. With LUMIVEX_FUZZ_PREBUILT=1 the binary already in
# $out is used as it is (the test suite builds it first).
# Exits non-zero when the target crashed, leaked, hung, or could not be built; the last line
# of the log then says why.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:?usage: run-fuzzer.sh NAME [SECONDS] [libFuzzer flags...]}"
seconds="${2:-600}"
shift $(($# >= 2 ? 2 : 1))
out="${LUMIVEX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
fuzzer="$here/fuzz/${name}Fuzzer.cpp"
mkdir -p "$out/corpus/$name" "$out/artifacts/$name" "$out/logs"

if [ -z "${LUMIVEX_FUZZ_PREBUILT:-}" ]; then "$here/fuzz/build-fuzzer.sh" "$name" "$out"; fi

field() { sed -n "s|^// fuzz-$1: *||p" "$fuzzer" | tr '\n' ' ' | xargs; }
seeds="$(field seeds)"
seeds="${seeds:-fuzz/seeds/$name}"
options=()
dict="$(field dict)"
[ -n "$dict" ] && options+=(-dict="$here/$dict")
read -r -a more <<<"$(field options)"
options+=("${more[@]}")
corpora=("$out/corpus/$name")
[ -d "$here/$seeds" ] && corpora+=("$here/$seeds")

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The targets quiet the console themselves; a fuzzer that needs a display has none.
export QT_QPA_PLATFORM=offscreen
status=0
"$out/${name}Fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/$name/" "${options[@]}" "$@" "${corpora[@]}" >"$out/logs/$name.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "$name: failed (exit $status); see $out/logs/$name.log and $out/artifacts/$name/" >&2
  grep -E "ERROR|SUMMARY|Test unit written" "$out/logs/$name.log" | head -5 >&2 || true
fi
exit "$status"
