#!/usr/bin/env bash
# Fuzzes the Overpass decoder: fuzz/run-fuzzer.sh for its target (see there for where the
# corpus, the artifacts and the log go).
# Usage: fuzz/run-overpass-fuzzer.sh [seconds=600] [extra libFuzzer flags...]
exec "$(dirname "${BASH_SOURCE[0]}")/run-fuzzer.sh" OverpassDecoder "$@"
