#!/usr/bin/env bash
# Times sweeps of a /24 by `lumivex-scan lan` against `arp-scan --localnet` and `nmap -sn -n`,
# all inside the scanning namespace of throw-away namespace networks (built by
# tests/Platform/Lan/netns/testnet.sh and removed at the end, also on failure).
#
#   bench/Lan/lan-bench.sh [BUILD_DIR] [RUNS] [CASES]        (root; defaults: build, 5, "clean congested")
#
# clean: 40 and 250 live hosts on an unshaped bridge, one network per host count, RUNS runs of
#   every tool on it (the neighbour table flushed before each).
# congested: 60 hosts (some giving names away, as in the clean case) and the router behind a token
#   bucket of 16 kbit/s with a 240-byte queue on the bridge port toward the scanner; every run of
#   every tool gets a fresh network and starts as soon as it is up (its name responders take a
#   few seconds to start), while the hosts' own start-up traffic (IPv6 address checks and
#   reports) still competes for that link. How much of it is left depends on how long the
#   network took to come up: compare tools within one run of this script.
# busy (not run by default): the same without name responders, so that each sweep starts
#   soon after the links come up, in the thick of that traffic.
#
# Per tool: hosts listed (the scanner itself left out), per run for the congested case; the median
# seconds to the first and the last host line and to exit; the median CPU seconds. With
# LUMIVEX_BEFORE=path/to/an/older/lumivex-scan, a row "lumivex-before" runs that build too. Every run's
# addresses are checked against the hosts the network holds: "extra" counts addresses listed that
# are not there. "pinned" is lumivex-scan on one core (taskset -c 0).
# lumivex-camera is the command as a user runs it: names, and each line held back until its host has
# its camera verdict (bench/Lan/camera-bench.sh measures the verdicts themselves).
# Not measured: host names (all lumivex rows but lumivex-names and lumivex-camera run with --no-names), Wi-Fi airtime
# and power saving, and networks larger than a /24.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
cases="${3:-clean congested}"
scan="$build/src/Cli/lumivex-scan"
testnet="$root/tests/Platform/Lan/netns/testnet.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)" >&2; exit 1; }
[ -x "$scan" ] || { echo "build lumivex-scan first: $scan" >&2; exit 1; }
for tool in arp-scan nmap python3 taskset tc; do command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

# A new prefix for every network: the kernel may still be tearing down the last one's.
networks=0
prefix="lvb$$n0"
work="$(mktemp -d)"
cleanup() { "$testnet" down "$prefix" "$work/state" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

blocks=(44:47:CC D0:37:45 F0:18:98 DC:A6:32 20:85:93)
self=192.168.77.2

spec() { # $1 hosts, $2 extra words for the scanner, $3 1 to give names away: router .1, scanner .2, hosts from .3
    echo "router 192.168.77.1/24 DC:A6:32:00:00:01 dns=gateway.home.lan"
    echo "scanner $self/24 F0:18:98:00:00:02 $2"
    for i in $(seq 1 "$1"); do
        local last=$((i + 2)) extra=""
        # The fourth byte keeps the hosts clear of the router's and the scanner's addresses.
        local mac; mac="$(printf '%s:%02X:%02X:%02X' "${blocks[$((i % 5))]}" $(( (i % 5 == 4) ? 0xB1 : 0x10 )) $((i / 256)) $((i % 256)))"
        if [ "$3" = 1 ]; then
            [ $((i % 4)) -eq 0 ] && extra="$extra dns=host-$i.home.lan"
            [ $((i % 20)) -eq 1 ] && extra="$extra mdns=device-$i"
            [ $((i % 40)) -eq 2 ] && extra="$extra netbios=PC-$i"
        fi
        echo "host 192.168.77.$last/24 $mac$extra"
    done
}

# The sweep alone: the camera verdicts (lumivex-camera) hold each line back until its host is judged.
sweep_only() { # $1 a lumivex-scan binary; builds from before the camera verdicts lack the option
    # The usage line comes with exit status 2, which pipefail would take for the pipe's.
    local usage; usage="$("$1" lan --no-such-option 2>&1 || true)"
    if grep -q -- --no-camera <<<"$usage"; then echo "--no-camera"; fi
}

command_of() { # $1 tool
    case "$1" in
    lumivex) echo "$scan lan --json --no-names $(sweep_only "$scan")" ;;
    lumivex-before) echo "$LUMIVEX_BEFORE lan --json --no-names $(sweep_only "$LUMIVEX_BEFORE")" ;;
    lumivex-pinned) echo "taskset -c 0 $scan lan --json --no-names $(sweep_only "$scan")" ;;
    lumivex-names) echo "$scan lan --json $(sweep_only "$scan")" ;;
    lumivex-camera) echo "$scan lan --json" ;;
    lumivex-unprivileged) echo "setpriv --inh-caps=-all --bounding-set=-net_raw $scan lan --json --no-names $(sweep_only "$scan")" ;;
    arp-scan) echo "arp-scan --localnet -I eth0 -q" ;;
    nmap) echo "nmap -sn -n 192.168.77.0/24" ;;
    esac
}

sweep() { # $1 tool, $2 results file: one sweep in the scanner's namespace, its addresses checked
    local listed="$work/listed"
    # shellcheck disable=SC2046
    ip netns exec "$prefix-s" python3 "$here/linetimes.py" "$1" --self "$self" --addresses "$listed" \
        -- $(command_of "$1") | tr -d '\n' >>"$2"
    local extra; extra="$(sort -u "$listed" | comm -23 - "$work/expected" | wc -l)"
    printf '\t%s\n' "$extra" >>"$2"
}

up() { # $1 spec file
    networks=$((networks + 1))
    prefix="lvb$$n$networks"
    "$testnet" up "$prefix" "$1" "$work/state" >/dev/null
    awk '$1 != "scanner" {sub("/.*", "", $2); print $2}' "$1" | sort -u >"$work/expected"
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "nan"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
column() { awk -v t="$1" -v c="$2" -F'\t' '$1 == t {print $c}' "$3"; }

table() { # $1 results, $2 per-run hosts (1) or median (0), tools...
    local results="$1" perrun="$2"
    shift 2
    printf '%-22s %-22s %9s %9s %9s %9s %6s\n' tool hosts first_s last_s exit_s cpu_s extra
    for tool in "$@"; do
        local hosts
        if [ "$perrun" = 1 ]; then hosts="$(column "$tool" 3 "$results" | tr '\n' ' ')"; else hosts="$(column "$tool" 3 "$results" | median)"; fi
        printf '%-22s %-22s %9s %9s %9s %9s %6s\n' "$tool" "$hosts" "$(column "$tool" 4 "$results" | median)" \
            "$(column "$tool" 5 "$results" | median)" "$(column "$tool" 6 "$results" | median)" \
            "$(column "$tool" 7 "$results" | median)" "$(column "$tool" 8 "$results" | awk '{s += $1} END {print s + 0}')"
    done
}

for case_ in $cases; do
    case "$case_" in
    clean)
        tools=(lumivex ${LUMIVEX_BEFORE:+lumivex-before} lumivex-pinned lumivex-names lumivex-camera lumivex-unprivileged arp-scan nmap)
        for hosts in 40 250; do
            spec "$hosts" "" 1 >"$work/spec"
            up "$work/spec"
            results="$work/clean-$hosts"
            : >"$results"
            for run in $(seq 1 "$runs"); do
                for tool in "${tools[@]}"; do
                    ip -n "$prefix-s" neigh flush all
                    sweep "$tool" "$results"
                done
            done
            "$testnet" down "$prefix" "$work/state"
            echo "== clean /24: $hosts live hosts and the router ($((hosts + 1)) to find), median of $runs runs"
            table "$results" 0 "${tools[@]}"
        done
        ;;
    congested | busy)
        tools=(lumivex ${LUMIVEX_BEFORE:+lumivex-before} lumivex-pinned lumivex-unprivileged arp-scan nmap)
        spec 60 "tbf=16kbit:240" "$([ "$case_" = congested ] && echo 1 || echo 0)" >"$work/spec"
        results="$work/$case_"
        : >"$results"
        for run in $(seq 1 "$runs"); do
            for tool in "${tools[@]}"; do
                up "$work/spec"
                sweep "$tool" "$results"
                "$testnet" down "$prefix" "$work/state"
            done
        done
        echo "== $case_ /24: 60 hosts and the router (61 to find) behind 16 kbit/s with a 240-byte queue, first sweep of a fresh network, $runs networks per tool (hosts per run; medians)"
        table "$results" 1 "${tools[@]}"
        ;;
    esac
done
