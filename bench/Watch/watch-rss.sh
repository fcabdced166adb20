#!/usr/bin/env bash
# The resident memory of `lumivex-scan watch` hearing 200 devices: the real program with the
# simulated radio (200 peripherals, each advertising every 2 s), a scan of 30 s every 40 s,
# for a few scans; VmRSS sampled every second and VmHWM (the peak) at the end. The same run
# again pinned to one core (taskset -c 0). Compared with `lumivex-scan ble` on the same radio
# for as long, the command that only lists what it hears.
#
# Usage: bench/Watch/watch-rss.sh [BUILD_DIR] [SECONDS]   (default build, 130)
# Not measured: BlueZ's own memory and the D-Bus traffic of a real radio; notifications are
# off (--no-notify), positioning is a fixed position.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-130}"
scan="$build/src/Cli/lumivex-scan"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/lumivex" "$work/data"
echo '{"watchForTrackers": true}' > "$work/config/lumivex/preferences.json"
/usr/bin/python3 - "$work/radio.json" <<'PY'
import json, random, sys
random.seed(28)
peripherals = []
for i in range(200):
    p = {"start": round(random.uniform(0, 2), 2), "interval": 2, "rssi": [-60 - i % 30]}
    if i < 40:
        key = " ".join(f"{random.randrange(256):02x}" for _ in range(22))
        p["manufacturerData"] = {"0x004C": f"12 19 10 {key} 01 00"}
    else:
        p["name"] = f"Device {i}"
        p["serviceData"] = {"fe2c": "00 f0 0a"}
    peripherals.append(p)
json.dump({"peripherals": peripherals}, open(sys.argv[1], "w"))
PY

measure() { # label, command...
  local label="$1"; shift
  local peak=0 sum=0 n=0 ticks=0 pid rss
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    "$@" >/dev/null 2>"$work/err" &
  pid=$!
  for ((i = 0; i < seconds; i++)); do
    sleep 1
    [ -r "/proc/$pid/status" ] || break
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    sum=$((sum + rss)); n=$((n + 1))
    peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local hz; hz=$(getconf CLK_TCK)
  awk -v l="$label" -v s="$sum" -v n="$n" -v p="$peak" -v t="$ticks" -v hz="$hz" \
    'BEGIN { printf "%-46s RSS mean %6.1f MiB, peak %6.1f MiB; CPU %6.2f s in %d s\n", l, s / n / 1024, p / 1024, t / hz, n }'
  [ -s "$work/err" ] && sed 's/^/    /' "$work/err" | head -3 || true
}

echo "lumivex-scan watch with 200 devices, $seconds s per run"
measure "watch (30 s scan every 40 s)" "$scan" watch --interval 40 --window 30 --radio "sim:$work/radio.json" \
  --position 52.52,13.405 --no-notify
measure "watch, pinned to core 0" taskset -c 0 "$scan" watch --interval 40 --window 30 --radio "sim:$work/radio.json" \
  --position 52.52,13.405 --no-notify
measure "peer: ble, the same radio as long" "$scan" ble --seconds "$seconds" --radio "sim:$work/radio.json"
echo "target: under 30 MiB resident"
