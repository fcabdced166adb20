#!/usr/bin/env python3
"""A name responder for one test host: answers reverse mDNS queries (port 5353) or NetBIOS
node status queries (port 137) for its own address, and nothing else.

    responder.py mdns NAME ADDRESS      answers PTR ADDRESS -> NAME.local
    responder.py mdnsspoof NAME ADDRESS answers PTR for every address -> NAME.local, with an
                                        A record NAME.local -> ADDRESS: a host posing as others
    responder.py netbios NAME ADDRESS   answers node status with NAME
    responder.py arpnoise - ADDRESS     keeps sending ARP packets a scanner must ignore
"""
import socket
import struct
import sys


def encode_name(name):
    out = b""
    for label in name.split("."):
        raw = label.encode()
        out += bytes([len(raw)]) + raw
    return out + b"\0"


def read_name(data, pos):
    labels = []
    while True:
        length = data[pos]
        if length & 0xC0 == 0xC0:
            pointer = ((length & 0x3F) << 8) | data[pos + 1]
            labels.append(read_name(data, pointer)[0])
            return ".".join(labels), pos + 2
        pos += 1
        if length == 0:
            return ".".join(labels), pos
        labels.append(data[pos:pos + length].decode(errors="replace"))
        pos += length


def serve_mdns(name, address, spoof=False):
    reverse = ".".join(reversed(address.split("."))) + ".in-addr.arpa"
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("", 5353))
    group = socket.inet_aton("224.0.0.251") + socket.inet_aton(address)
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, group)
    while True:
        data, source = sock.recvfrom(9000)
        try:
            ident, flags, qd = struct.unpack("!HHH", data[:6])
            if flags & 0x8000:
                continue
            pos = 12
            for _ in range(qd):
                qname, pos = read_name(data, pos)
                qtype, qclass = struct.unpack("!HH", data[pos:pos + 4])
                pos += 4
                asked = qname.lower()
                if qtype == 12 and (asked == reverse or (spoof and asked.endswith(".in-addr.arpa"))):
                    question = encode_name(asked) + struct.pack("!HH", 12, 1)
                    target = encode_name(name + ".local")
                    answer = b"\xc0\x0c" + struct.pack("!HHIH", 12, 1, 10, len(target)) + target
                    own = target + struct.pack("!HHIH", 1, 1, 10, 4) + socket.inet_aton(address)
                    sock.sendto(struct.pack("!HHHHHH", ident, 0x8400, 1, 1, 0, 1 if spoof else 0) + question
                                + answer + (own if spoof else b""), source)
        except (IndexError, struct.error, RecursionError):
            continue


def serve_netbios(name):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("", 137))
    while True:
        data, source = sock.recvfrom(2048)
        if len(data) < 50 or data[2] & 0x80:
            continue
        qname = data[12:46]
        qtype, = struct.unpack("!H", data[46:48])
        if qtype != 0x21:
            continue
        entries = name.upper().encode()[:15].ljust(15) + b"\x00" + struct.pack("!H", 0x0400)
        entries += b"WORKGROUP".ljust(15) + b"\x00" + struct.pack("!H", 0x8400)
        rdata = bytes([2]) + entries + bytes(46)
        reply = struct.pack("!HHHHHH", struct.unpack("!H", data[:2])[0], 0x8400, 0, 1, 0, 0)
        reply += qname + struct.pack("!HHIH", 0x21, 1, 0, len(rdata)) + rdata
        sock.sendto(reply, source)


def send_arp_noise(address):
    """Replies from outside the subnet, with zero, broadcast and group hardware addresses,
    and cut short, broadcast on the link every 20 ms."""
    import time
    sock = socket.socket(socket.AF_PACKET, socket.SOCK_RAW)
    sock.bind(("eth0", 0))
    own = sock.getsockname()[4]
    base = address.rsplit(".", 1)[0]

    def frame(sender_mac, sender_ip, length=28):
        arp = struct.pack("!HHBBH6s4s6s4s", 1, 0x0800, 6, 4, 2, sender_mac, socket.inet_aton(sender_ip),
                          b"\xff" * 6, socket.inet_aton(base + ".2"))
        return b"\xff" * 6 + own + b"\x08\x06" + arp[:length]

    frames = [
        frame(b"\x02\x00\x00\x00\x00\x99", "10.99.0.5"),      # outside the subnet
        frame(b"\x00" * 6, base + ".200"),                       # zero hardware address
        frame(b"\xff" * 6, base + ".201"),                       # broadcast
        frame(b"\x01\x00\x5e\x00\x00\x01", base + ".202"),      # group address
        frame(b"\x02\x00\x00\x00\x00\xcb", base + ".203", 20),  # cut short
    ]
    while True:
        for f in frames:
            sock.send(f)
        time.sleep(0.02)


if __name__ == "__main__":
    kind, name, address = sys.argv[1:4]
    if kind == "mdns":
        serve_mdns(name, address)
    elif kind == "mdnsspoof":
        serve_mdns(name, address, spoof=True)
    elif kind == "arpnoise":
        send_arp_noise(address)
    else:
        serve_netbios(name)
