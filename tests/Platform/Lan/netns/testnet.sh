#!/usr/bin/env bash
# Builds and removes a throw-away LAN made of network namespaces, for sweeping tests and
# benchmarks. Nothing of it touches the machine's own namespace: the bridge lives in the
# router's namespace and every veth pair is created between two namespaces of the net.
#
#   testnet.sh up   PREFIX SPEC STATEDIR
#   testnet.sh down PREFIX STATEDIR
#
# SPEC has one line per machine:   ROLE ADDRESS/PREFIXLEN MAC [dns=NAME] [mdns=NAME] [netbios=NAME] [arpnoise]
#                                      [mdnsspoof=NAME] [isolated] [tbf=RATE:LIMIT[:BURST]]
#                                      [tcp=PORT,...] [rtsp=PORT,...] [onvif] [mdnsservice=NAME[;TXT...]]...
#                                      [upnp=DEVICETYPE] [mute]
#   ROLE is router (one; owns the bridge and runs the DNS server), scanner (one) or host.
#   dns= gives the router's DNS server a record for the address; mdns= and netbios= start a
#   responder in that host's namespace; arpnoise makes the host send bogus ARP replies;
#   mdnsspoof= makes it answer every reverse mDNS question with that name, posing as others.
#   isolated puts the machine's bridge port among the isolated ones: isolated ports reach the
#   router but not each other, as on a network with client isolation.
#   tbf= shapes the bridge port toward the machine with a token bucket: RATE as tc takes it
#   (16kbit), a queue of LIMIT bytes and a bucket of BURST bytes (default 1600).
#   The last five make the host look like a device with services (responder.py services): tcp= ports
#   accept connections, rtsp= ports answer RTSP OPTIONS, onvif answers ONVIF WS-Discovery probes,
#   mdnsservice= answers mDNS queries for that service ("_hap._tcp;ci=17" adds TXT strings), upnp=
#   answers SSDP searches with that device type. mute leaves the host answering ARP and nothing
#   else (its replies have no route): a firewall that neither accepts nor refuses.
# Namespaces are PREFIX-r, PREFIX-s and PREFIX-h1.. ; the scanner's resolv.conf is
# STATEDIR/resolv.conf (also placed where `ip netns exec` finds it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

up() {
    local prefix="$1" spec="$2" state="$3"
    mkdir -p "$state"
    local router="$prefix-r" scanner="$prefix-s"
    local rbatch="$state/router.batch" nbatch="$state/netns.batch"
    # The router's namespace always holds the bridge; a router line gives it an address.
    printf 'link add br0 type bridge forward_delay 0\nlink set br0 up\nlink set lo up\n' >"$rbatch"
    echo "netns add $router" >"$nbatch"
    local router_ip="" i=0 records=()
    while read -r role addr mac rest; do
        [ -z "${role:-}" ] && continue
        for word in $rest; do
            case "$word" in dns=*) records+=("--host-record=${word#dns=},${addr%/*}") ;; esac
        done
        case "$role" in
        router) router_ip="${addr%/*}"
            echo "link set br0 address $mac" >>"$rbatch"
            echo "addr add $addr dev br0" >>"$rbatch" ;;
        scanner|host)
            local ns port
            if [ "$role" = scanner ]; then ns="$scanner"; port=ps; else i=$((i + 1)); ns="$prefix-h$i"; port="p$i"; fi
            echo "netns add $ns" >>"$nbatch"
            echo "link add $port type veth peer name eth0 netns $ns" >>"$rbatch"
            echo "link set $port master br0 up" >>"$rbatch"
            printf 'link set lo up\nlink set eth0 address %s up\naddr add %s dev eth0\n' "$mac" "$addr" >"$state/$ns.batch"
            local offers=""
            for word in $rest; do
                case "$word" in
                tcp=*) offers="$offers --tcp ${word#tcp=}" ;;
                rtsp=*) offers="$offers --rtsp ${word#rtsp=}" ;;
                onvif) offers="$offers --onvif" ;;
                mdnsservice=*) offers="$offers --mdns-service ${word#mdnsservice=}" ;;
                upnp=*) offers="$offers --upnp ${word#upnp=}" ;;
                mute) echo "$ns $addr" >>"$state/mute" ;;
                isolated) echo "link set $port type bridge_slave isolated on" >>"$rbatch" ;;
                tbf=*) local rate limit burst
                    IFS=: read -r rate limit burst <<<"${word#tbf=}"
                    echo "$port $rate ${limit:-1600} ${burst:-1600}" >>"$state/shaping" ;;
                mdns=*) echo "$ns mdns ${word#mdns=} ${addr%/*}" >>"$state/responders" ;;
                mdnsspoof=*) echo "$ns mdnsspoof ${word#mdnsspoof=} ${addr%/*}" >>"$state/responders" ;;
                netbios=*) echo "$ns netbios ${word#netbios=} ${addr%/*}" >>"$state/responders" ;;
                arpnoise) echo "$ns arpnoise - ${addr%/*}" >>"$state/noise" ;;
                esac
            done
            if [ -n "$offers" ]; then echo "$ns ${addr%/*}$offers" >>"$state/services"; fi ;;
        esac
    done <"$spec"
    ip -batch "$nbatch"
    # The scanner's interface stays quiet unless the scanner itself sends: no IPv6 chatter.
    ip netns exec "$scanner" sh -c 'echo 1 >/proc/sys/net/ipv6/conf/all/disable_ipv6; echo 1 >/proc/sys/net/ipv6/conf/default/disable_ipv6'
    ip -n "$router" -batch "$rbatch"
    for f in "$state"/"$prefix"-*.batch; do
        local ns; ns="$(basename "$f" .batch)"
        ip -n "$ns" -batch "$f"
    done
    [ -n "$router_ip" ] && ip -n "$scanner" route add default via "$router_ip"
    if [ -f "$state/mute" ]; then
        while read -r ns addr; do
            local subnet; subnet="$(ip -n "$ns" -o route show dev eth0 scope link | awk '{print $1}')"
            ip -n "$ns" route del "$subnet" dev eth0
            ip -n "$ns" route add blackhole "$subnet"
        done <"$state/mute"
    fi
    if [ -f "$state/shaping" ]; then
        while read -r port rate limit burst; do
            ip netns exec "$router" tc qdisc add dev "$port" root tbf rate "$rate" limit "$limit" burst "$burst"
        done <"$state/shaping"
    fi

    echo "nameserver ${router_ip:-127.0.0.1}" >"$state/resolv.conf"
    mkdir -p "/etc/netns/$scanner"
    cp "$state/resolv.conf" "/etc/netns/$scanner/resolv.conf"

    if [ -n "$router_ip" ]; then
        ip netns exec "$router" dnsmasq --conf-file=/dev/null --no-resolv --no-hosts --bogus-priv \
            --bind-interfaces --listen-address="$router_ip" --except-interface=lo --port=53 \
            --pid-file="$state/dnsmasq.pid" --user=root --group=root "${records[@]}"
    fi
    if [ -f "$state/responders" ]; then
        while read -r ns kind name addr; do
            ip netns exec "$ns" python3 "$here/responder.py" "$kind" "$name" "$addr" >/dev/null 2>&1 &
            echo $! >>"$state/responder.pids"
        done <"$state/responders"
        # The responders are ready once their sockets are bound.
        # On a loaded machine starting the interpreters can take seconds: wait long, and say
        # so when they never came up rather than let a test fail on a missing name.
        local want; want=$(wc -l <"$state/responders")
        local have=0
        for _ in $(seq 1 600); do
            have=0
            while read -r ns kind name addr; do
                local p=5353; [ "$kind" = netbios ] && p=137
                ip netns exec "$ns" ss -Hlun "sport = :$p" | grep -q . && have=$((have + 1))
            done <"$state/responders"
            [ "$have" -ge "$want" ] && break
            sleep 0.05
        done
        if [ "$have" -lt "$want" ]; then
            echo "only $have of $want name responders came up" >&2
            return 1
        fi
    fi
    if [ -f "$state/services" ]; then
        while read -r ns addr offers; do
            # shellcheck disable=SC2086
            ip netns exec "$ns" python3 "$here/responder.py" services - "$addr" $offers --ready "$state/ready.$ns" \
                >/dev/null 2>&1 &
            echo $! >>"$state/responder.pids"
        done <"$state/services"
        local want; want=$(wc -l <"$state/services")
        local have=0
        for _ in $(seq 1 600); do
            have=$(find "$state" -maxdepth 1 -name 'ready.*' | wc -l)
            [ "$have" -ge "$want" ] && break
            sleep 0.05
        done
        if [ "$have" -lt "$want" ]; then
            echo "only $have of $want service responders came up" >&2
            return 1
        fi
    fi
    if [ -f "$state/noise" ]; then
        while read -r ns kind name addr; do
            ip netns exec "$ns" python3 "$here/responder.py" "$kind" "$name" "$addr" >/dev/null 2>&1 &
            echo $! >>"$state/responder.pids"
        done <"$state/noise"
    fi
    # Wait for the router to answer DNS (dnsmasq forks before it binds).
    for _ in $(seq 1 100); do
        ip netns exec "$router" ss -Hlun "sport = :53" | grep -q . && break
        sleep 0.05
    done
}

down() {
    local prefix="$1" state="$2"
    if [ -f "$state/responder.pids" ]; then
        while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$state/responder.pids"
    fi
    if [ -f "$state/dnsmasq.pid" ]; then kill "$(cat "$state/dnsmasq.pid")" 2>/dev/null || true; fi
    # Listing may complain about namespaces that are going away meanwhile (ours or others').
    for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^$prefix-(r|s|h[0-9]+)$" || true); do
        ip netns del "$ns" 2>/dev/null || true
    done
    rm -rf "/etc/netns/$prefix-s"
    rm -rf "$state"
}

case "${1:-}" in
up) up "$2" "$3" "$4" ;;
down) down "$2" "$3" ;;
*) echo "usage: $0 up PREFIX SPEC STATEDIR | down PREFIX STATEDIR" >&2; exit 2 ;;
esac
