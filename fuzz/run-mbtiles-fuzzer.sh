#!/usr/bin/env bash
# Fuzzes the offline map reader and its tile decoding: fuzz/run-fuzzer.sh for its target (see
# there for where the corpus, the artifacts and the log go). The seeds come from
# fuzz/make-mbtiles-corpus.py.
# Usage: fuzz/run-mbtiles-fuzzer.sh [seconds=600] [extra libFuzzer flags...]
exec "$(dirname "${BASH_SOURCE[0]}")/run-fuzzer.sh" MBTiles "$@"
