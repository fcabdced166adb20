#!/usr/bin/env bash
# `lumivex-scan ble --radio sim:FILE --seconds 3` in a room of N senders, each advertising once
# a second ({"name":"dev-i","start":(i%100)*0.01,"interval":1.0,"rssi":[-60]}), for N = 200,
# 10,000 and 100,000: wall time (target: within 4 s at 100,000, that is at most a second
# beyond the scan) and CPU time (user + system), free and pinned to one core (taskset -c 0).
# The same runs with a second binary (a build of the previous version, when given) give the
# previous figure on the same input; a run that passes 60 s is stopped and shown as such.
#
# Usage: bench/Bluetooth/ble-flood-bench.sh [build-dir] [other lumivex-scan]
#
# Not measured: BlueZ and D-Bus (the radio is simulated from the script), the app's screens
# (bench_bluetooth_scan_screen), a terminal slower than a pipe.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build}"
scan="$build/src/Cli/lumivex-scan"
other="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

# wall user+sys exit
measure() {
  local out="$work/time"
  local status=0
  /usr/bin/time -f "%e %U %S" -o "$out" timeout 60 "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
  read -r wall user sys <"$out" || true
  if [ "$status" -eq 124 ]; then
    printf '%8s %8s %8s' ">60" "-" "-"
  else
    printf '%8.2f %8.2f %8d' "$wall" "$(echo "$user + $sys" | bc)" "$(wc -l <"$work/stdout")"
  fi
}

printf '%8s  %-8s %-6s %8s %8s %8s\n' senders binary run wall cpu lines
worst=0
for n in 200 10000 100000; do
  python3 - "$n" >"$work/room-$n.json" <<'PY'
import json, sys
n = int(sys.argv[1])
json.dump({"peripherals": [{"name": "dev-%d" % i, "start": (i % 100) * 0.01, "interval": 1.0, "rssi": [-60]}
                           for i in range(n)]}, sys.stdout)
PY
  for binary in this other; do
    bin="$scan"
    [ "$binary" = other ] && bin="$other"
    [ -n "$bin" ] && [ -x "$bin" ] || continue
    for run in free pinned; do
      pin=()
      [ "$run" = pinned ] && pin=(taskset -c 0)
      printf '%8d  %-8s %-6s ' "$n" "$binary" "$run"
      measure "${pin[@]}" "$bin" ble --radio "sim:$work/room-$n.json" --seconds 3
      echo
      if [ "$binary" = this ] && [ "$n" = 100000 ]; then
        wall="$(cut -d' ' -f1 "$work/time")"
        worst="$(echo "if ($wall > $worst) $wall else $worst" | bc)"
      fi
    done
  done
done
echo "this build at 100,000 senders: ${worst} s at worst (target 4 s)"
[ "$(echo "$worst <= 4" | bc)" = 1 ]
