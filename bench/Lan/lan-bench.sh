#!/usr/bin/env bash
# Times a sweep of a /24 by `lumivex-scan lan` against `arp-scan --localnet` and `nmap -sn -n`,
# all three inside the scanning namespace of the same throw-away namespace network (built by
# tests/Platform/Lan/netns/testnet.sh and removed at the end, also on failure).
#
#   bench/Lan/lan-bench.sh [BUILD_DIR] [RUNS]        (root; defaults: build, 3)
#
# For 40 and for 250 live hosts it prints, per tool, the median over RUNS of: hosts listed,
# seconds to the first and to the last host line, and seconds to exit, then the ratios of the
# better peer's time to lumivex-scan's time to the last host.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
scan="$build/src/Cli/lumivex-scan"
testnet="$root/tests/Platform/Lan/netns/testnet.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)" >&2; exit 1; }
[ -x "$scan" ] || { echo "build lumivex-scan first: $scan" >&2; exit 1; }
for tool in arp-scan nmap python3; do command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

prefix="lvb$$"
work="$(mktemp -d)"
cleanup() { "$testnet" down "$prefix" "$work/state" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

blocks=(44:47:CC D0:37:45 F0:18:98 DC:A6:32 20:85:93)

spec() { # $1 hosts: router .1, scanner .2, hosts from .3; some give names away
    echo "router 192.168.77.1/24 DC:A6:32:00:00:01 dns=gateway.home.lan"
    echo "scanner 192.168.77.2/24 F0:18:98:00:00:02"
    for i in $(seq 1 "$1"); do
        local last=$((i + 2)) extra=""
        local mac; mac="$(printf '%s:%02X:%02X:%02X' "${blocks[$((i % 5))]}" $(( (i % 5 == 4) ? 0xB0 : 0 )) $((i / 256)) $((i % 256)))"
        [ $((i % 4)) -eq 0 ] && extra="$extra dns=host-$i.home.lan"
        [ $((i % 20)) -eq 1 ] && extra="$extra mdns=device-$i"
        [ $((i % 40)) -eq 2 ] && extra="$extra netbios=PC-$i"
        echo "host 192.168.77.$last/24 $mac$extra"
    done
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for hosts in 40 250; do
    spec "$hosts" >"$work/spec"
    "$testnet" up "$prefix" "$work/spec" "$work/state"
    ns="$prefix-s"
    results="$work/results-$hosts"
    : >"$results"
    for run in $(seq 1 "$runs"); do
        for tool in lumivex lumivex-names lumivex-unprivileged arp-scan nmap; do
            ip -n "$ns" neigh flush all
            case "$tool" in
            lumivex) cmd=("$scan" lan --json --no-names) ;;
            lumivex-names) cmd=("$scan" lan --json) ;;
            lumivex-unprivileged) cmd=(setpriv --inh-caps=-all --bounding-set=-net_raw "$scan" lan --json --no-names) ;;
            arp-scan) cmd=(arp-scan --localnet -I eth0 -q) ;;
            nmap) cmd=(nmap -sn -n 192.168.77.0/24) ;;
            esac
            ip netns exec "$ns" python3 "$here/linetimes.py" "$tool" -- "${cmd[@]}" >>"$results"
        done
    done
    "$testnet" down "$prefix" "$work/state"
    echo "== /24 with $hosts live hosts (plus router and scanner), median of $runs runs"
    printf '%-22s %6s %10s %10s %10s\n' tool hosts first_s last_s exit_s
    for tool in lumivex lumivex-names lumivex-unprivileged arp-scan nmap; do
        col() { awk -v t="$tool" -v c="$1" -F'\t' '$1 == t {print $c}' "$results" | median; }
        printf '%-22s %6s %10s %10s %10s\n' "$tool" "$(col 3)" "$(col 4)" "$(col 5)" "$(col 6)"
    done
    last() { awk -v t="$1" -F'\t' '$1 == t {print $5}' "$results" | median; }
    exit_() { awk -v t="$1" -F'\t' '$1 == t {print $6}' "$results" | median; }
    peer="$(printf '%s\n%s\n' "$(exit_ arp-scan)" "$(exit_ nmap)" | sort -n | head -1)"
    awk -v p="$peer" -v a="$(last lumivex)" -v b="$(last lumivex-names)" -v c="$(last lumivex-unprivileged)" 'BEGIN {
        printf "better peer (run time) %.3f s; ratio to lumivex last host: %.1fx without names, %.1fx with names, %.1fx unprivileged\n", p, p / a, p / b, p / c }'
done
