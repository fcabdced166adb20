#!/usr/bin/env bash
# The scan screen's figures under a busy radio, run free and pinned to one core (taskset -c 0).
# A run exits non-zero when the two history writers leave different devices.
# Usage: bench/Bluetooth/scan-screen-bench.sh [build-dir] [devices=200] [per-second=1000] [seconds=5]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$here/build}/bench/Bluetooth/bench_bluetooth_scan_screen"
shift || true
export QT_QPA_PLATFORM=offscreen
echo "== free ($(nproc) cores)"
"$bin" "$@" 2>/dev/null
echo "== pinned: taskset -c 0"
taskset -c 0 "$bin" "$@" 2>/dev/null
