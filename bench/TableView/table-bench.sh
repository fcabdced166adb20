#!/usr/bin/env bash
# The list's figures at 500, 5,000 and 50,000 rows, each run free and pinned to one core
# (taskset -c 0). A run exits non-zero when the two tables' outputs differ.
# Usage: bench/TableView/table-bench.sh [build-dir] [reloads=1000] [peer-budget-seconds=20]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$here/build}/bench/TableView/table_view_bench"
reloads="${2:-1000}"
budget="${3:-20}"
export QT_QPA_PLATFORM=offscreen
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for rows in 500 5000 50000; do
  echo "== $rows rows"
  "$bin" "$rows" "$reloads" "$budget" 2>/dev/null
  echo "== $rows rows, pinned: taskset -c 0"
  taskset -c 0 "$bin" "$rows" "$reloads" "$budget" 2>/dev/null
done
