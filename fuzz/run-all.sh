#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each and sums up what each did.
#
# Usage: fuzz/run-all.sh SECONDS [JOBS=1]
#
# A target is every fuzz/<Name>Fuzzer.cpp; how it is built and seeded is written at its top
# (see fuzz/build-fuzzer.sh). All are built first, then run JOBS at a time, niced, so that a
# long run leaves the machine usable. The table gives each target's executions, coverage
# (libFuzzer's cov: edges, ft: features) and corpus size at the end, or FAILED with where
# the log and the input that broke it are.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: run-all.sh SECONDS [JOBS]}"
jobs="${2:-1}"
out="${LUMIVEX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
export LUMIVEX_FUZZ_BUILD_DIR="$out"

names=()
for file in "$here"/fuzz/*Fuzzer.cpp; do
  base="$(basename "$file" .cpp)"
  names+=("${base%Fuzzer}")
done
[ "${#names[@]}" -gt 0 ] || { echo "run-all: no fuzz/*Fuzzer.cpp" >&2; exit 2; }

failed=()
built=()
for name in "${names[@]}"; do
  if nice -n 10 "$here/fuzz/build-fuzzer.sh" "$name" "$out"; then built+=("$name"); else failed+=("$name (build)"); fi
done

run() { LUMIVEX_FUZZ_PREBUILT=1 nice -n 10 "$here/fuzz/run-fuzzer.sh" "$1" "$seconds" >/dev/null 2>&1; }
declare -A status
running=()
for name in "${built[@]}"; do
  run "$name" &
  running+=("$!:$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for entry in "${running[@]}"; do
  pid="${entry%%:*}"
  name="${entry#*:}"
  if wait "$pid"; then status[$name]=ok; else status[$name]=FAILED; failed+=("$name"); fi
done

printf '%-28s %8s %12s %8s %8s %8s\n' target result executions cov ft corpus
for name in "${built[@]}"; do
  log="$out/logs/$name.log"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -1 || true)"
  cov="$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')"
  ft="$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')"
  corpus="$(echo "$last" | sed -n 's/.* corp: \([0-9]*\).*/\1/p')"
  printf '%-28s %8s %12s %8s %8s %8s\n' "$name" "${status[$name]}" "${execs:--}" "${cov:--}" "${ft:--}" "${corpus:--}"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]} (logs and inputs under $out)" >&2
  exit 1
fi
