#!/usr/bin/env bash
# How soon after a sweep has reported its last host every host has its camera verdict, on a /24
# with 60 hosts, and what the port part of that costs beside nmap doing the same connects.
# Runs inside the scanning namespace of a throw-away namespace network (built by
# tests/Platform/Lan/netns/testnet.sh and removed at the end, also on failure).
#
#   bench/Lan/camera-bench.sh [BUILD_DIR] [RUNS]        (root; defaults: build, 5)
#
# The network: the router, this machine and 60 hosts: 8 IP cameras (RTSP, web and SDK ports,
# ONVIF, mDNS), 4 with a vendor port and RTSP, 4 mini cameras (vendor ports, ONVIF), 4 HomeKit
# cameras, 4 UPnP cameras with a silent RTSP port, 10 printers and TVs (web ports, UPnP), 6
# hosts behind a firewall that answers nothing (every connect waits for its time-out) and 20
# hosts with every port closed. Each run flushes the neighbour table and runs:
#   lumivex         build/bench/Lan/camera_evidence_bench: the sweep with names, every host
#                   handed to the evidence as it is reported (the Wi-Fi scan's way)
#   lumivex-pinned  the same on one core (taskset -c 0)
#   lumivex-no-names  the sweep without names: its hosts come within a few tenths of a second, so
#                   the verdicts wait for the group answers (the worst case of the 2 s promise)
#   lumivex-known   the evidence alone on the 61 addresses, known beforehand, all handed over at once
#   nmap            nmap -sT -T4 on the same 8 ports of the same 61 addresses
# Reported, median of RUNS: hosts listed, verdicts (likely/possible/none), seconds from the start
# to the last host and to the last verdict, seconds from the last host to the last verdict (the
# figure the Wi-Fi scan promises: within 2 s), CPU seconds (sweep and start-up included); for
# lumivex-known and nmap their wall and CPU seconds. Every run's open ports (lumivex and
# lumivex-known) are checked against nmap's: "differ" counts the results whose sets differ.
# Not measured: ONVIF, mDNS and SSDP against a peer (nmap's broadcast scripts work differently),
# Wi-Fi airtime and loss, larger subnets.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
bench="$build/bench/Lan/camera_evidence_bench"
testnet="$root/tests/Platform/Lan/netns/testnet.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)" >&2; exit 1; }
[ -x "$bench" ] || { echo "build camera_evidence_bench first: $bench" >&2; exit 1; }
for tool in nmap python3 taskset; do command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

prefix="lvc$$"
work="$(mktemp -d)"
cleanup() { "$testnet" down "$prefix" "$work/state" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM
ports="554,8554,80,8000,8080,8899,37777,34567"

spec() {
    echo "router 192.168.77.1/24 DC:A6:32:00:00:01 dns=gateway.home.lan"
    echo "scanner 192.168.77.2/24 F0:18:98:00:00:02"
    local i=0
    host() { # $1 MAC prefix (three bytes), rest: words
        i=$((i + 1))
        local mac; mac="$(printf '%s:%02X:%02X:%02X' "$1" 0x10 0 "$i")"
        shift
        echo "host 192.168.77.$((i + 2))/24 $mac $*"
    }
    for _ in $(seq 8); do host 44:47:CC rtsp=554 tcp=80,8000 onvif mdnsservice=_rtsp._tcp; done
    for _ in $(seq 4); do host 08:ED:ED rtsp=554 tcp=80,37777; done
    for _ in $(seq 4); do host 20:32:33 tcp=34567,8899 onvif; done
    for _ in $(seq 4); do host 5A:00:00 "mdnsservice=_hap._tcp;ci=17"; done
    for _ in $(seq 4); do host D0:37:45 tcp=554 upnp=urn:schemas-upnp-org:device:DigitalSecurityCamera:1; done
    for _ in $(seq 10); do host 00:1B:A9 tcp=80,8080 upnp=urn:schemas-upnp-org:device:MediaRenderer:1; done
    for _ in $(seq 6); do host F0:18:98 mute; done
    for _ in $(seq 20); do host F0:18:98 dns=host-$i.home.lan; done
}

spec >"$work/spec"
"$testnet" up "$prefix" "$work/spec" "$work/state" >/dev/null
awk '$1 != "scanner" {sub("/.*", "", $2); print $2}' "$work/spec" >"$work/addresses"

open_ports_of_nmap() { # grepable nmap output -> "ADDRESS PORT,PORT" lines, sorted
    awk -F'\t' '/Ports:/ {
        split($1, h, " "); n = split($2, p, ", "); list = ""
        for (k = 1; k <= n; k++) { sub("^Ports: ", "", p[k]); split(p[k], f, "/"); if (f[2] == "open") list = list (list ? "," : "") f[1] }
        print h[2], list }' "$1" | sort
}

: >"$work/results"
differ=0
for run in $(seq 1 "$runs"); do
    for tool in lumivex lumivex-pinned lumivex-no-names lumivex-known; do
        ip -n "$prefix-s" neigh flush all
        pin=(); [ "$tool" = lumivex-pinned ] && pin=(taskset -c 0)
        extra=()
        [ "$tool" = lumivex-known ] && extra=(--known "$work/addresses")
        [ "$tool" = lumivex-no-names ] && extra=(--no-names)
        line="$(ip netns exec "$prefix-s" "${pin[@]}" "$bench" eth0 "${extra[@]}" --ports "$work/ours.$tool")"
        printf '%s\t%s\n' "$tool" "$line" >>"$work/results"
    done
    ip -n "$prefix-s" neigh flush all
    # shellcheck disable=SC2046
    nmap_line="$(ip netns exec "$prefix-s" python3 "$here/linetimes.py" nmap -- \
        nmap -n -Pn -sT -T4 -p "$ports" --open -oG "$work/nmap.gnmap" $(cat "$work/addresses"))"
    printf '%s\n' "$nmap_line" >>"$work/nmap"
    open_ports_of_nmap "$work/nmap.gnmap" >"$work/theirs"
    for tool in lumivex lumivex-known; do
        awk '$2 != "" {print}' "$work/ours.$tool" | sort >"$work/ours.sorted"
        if ! cmp -s "$work/ours.sorted" "$work/theirs"; then
            differ=$((differ + 1))
            diff "$work/ours.sorted" "$work/theirs" >&2 || true
        fi
    done
done

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
col() { awk -v t="$1" -v c="$2" -F'\t' '$1 == t {print $c}' "$work/results" | median; }

echo "== every run: tool hosts examined likely possible none failed last_host_s last_verdict_s after_last_host_s cpu_s"
cat "$work/results"
echo "== /24 with 60 hosts and the router: camera verdicts after the sweep, median of $runs runs"
printf '%-16s %6s %16s %11s %14s %18s %7s\n' tool hosts likely/poss/none last_host_s last_verdict_s after_last_host_s cpu_s
for tool in lumivex lumivex-pinned lumivex-no-names; do
    printf '%-16s %6s %16s %11s %14s %18s %7s\n' "$tool" "$(col "$tool" 2)" \
        "$(col "$tool" 4)/$(col "$tool" 5)/$(col "$tool" 6)" "$(col "$tool" 8)" "$(col "$tool" 9)" \
        "$(col "$tool" 10)" "$(col "$tool" 11)"
done
echo "== the same 8 ports on the same 61 addresses (known beforehand), median of $runs runs"
printf '%-16s %11s %7s\n' tool wall_s cpu_s
printf '%-16s %11s %7s\n' lumivex-known "$(col lumivex-known 9)" "$(col lumivex-known 11)"
printf '%-16s %11s %7s\n' nmap "$(cut -f6 "$work/nmap" | median)" "$(cut -f7 "$work/nmap" | median)"
echo "open ports differing from nmap's: $differ of $((2 * runs)) results"
