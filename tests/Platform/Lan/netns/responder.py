#!/usr/bin/env python3
"""A name responder for one test host: answers reverse mDNS queries (port 5353) or NetBIOS
node status queries (port 137) for its own address, and nothing else.

    responder.py mdns NAME ADDRESS      answers PTR ADDRESS -> NAME.local
    responder.py mdnsspoof NAME ADDRESS answers PTR for every address -> NAME.local, with an
                                        A record NAME.local -> ADDRESS: a host posing as others
    responder.py netbios NAME ADDRESS   answers node status with NAME
    responder.py arpnoise - ADDRESS     keeps sending ARP packets a scanner must ignore
    responder.py services - ADDRESS [--tcp PORTS] [--rtsp PORTS] [--onvif] [--mdns-service NAME[;TXT]]...
                 [--upnp DEVICETYPE] [--ready FILE]
                                        what a camera (or any other device) offers on the network:
                                        TCP ports that accept and close, RTSP servers answering OPTIONS,
                                        ONVIF WS-Discovery ProbeMatches, mDNS service answers (TXT
                                        strings separated by ";", as "_hap._tcp;ci=17"), an SSDP answer
                                        with a UPnP device type; FILE is made once every socket is bound
"""
import argparse
import re
import select
import socket
import struct
import sys
import uuid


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


def listen_tcp(port):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("", port))
    sock.listen(64)
    return sock


def group_socket(port, group, address):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("", port))
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, socket.inet_aton(group) + socket.inet_aton(address))
    return sock


def probe_match(probe, address):
    found = re.search(rb"<(?:\w+:)?MessageID>([^<]+)</(?:\w+:)?MessageID>", probe)
    if not found or b"Probe" not in probe:
        return None
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://www.w3.org/2003/05/soap-envelope" '
            'xmlns:wsa="http://schemas.xmlsoap.org/ws/2004/08/addressing" '
            'xmlns:d="http://schemas.xmlsoap.org/ws/2005/04/discovery" '
            'xmlns:dn="http://www.onvif.org/ver10/network/wsdl">'
            '<SOAP-ENV:Header><wsa:MessageID>uuid:%s</wsa:MessageID><wsa:RelatesTo>%s</wsa:RelatesTo>'
            '<wsa:To>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous</wsa:To>'
            '<wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</wsa:Action></SOAP-ENV:Header>'
            '<SOAP-ENV:Body><d:ProbeMatches><d:ProbeMatch>'
            '<wsa:EndpointReference><wsa:Address>urn:uuid:%s</wsa:Address></wsa:EndpointReference>'
            '<d:Types>dn:NetworkVideoTransmitter</d:Types>'
            '<d:Scopes>onvif://www.onvif.org/type/video_encoder onvif://www.onvif.org/name/IPC</d:Scopes>'
            '<d:XAddrs>http://%s/onvif/device_service</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion>'
            '</d:ProbeMatch></d:ProbeMatches></SOAP-ENV:Body></SOAP-ENV:Envelope>'
            % (uuid.uuid4(), found.group(1).decode(errors="replace"), uuid.uuid4(), address)).encode()


def ssdp_answers(request, device_type, address):
    if not request.startswith(b"M-SEARCH"):
        return []
    location = "http://%s:80/description.xml" % address
    device = "uuid:%s" % uuid.uuid5(uuid.NAMESPACE_DNS, address)
    answers = []
    for target in ("upnp:rootdevice", device_type):
        answers.append(("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nEXT:\r\nLOCATION: %s\r\n"
                        "SERVER: Linux/4.9 UPnP/1.0 device/1.0\r\nST: %s\r\nUSN: %s::%s\r\n\r\n"
                        % (location, target, device, target)).encode())
    return answers


def mdns_service_answer(query, services, address):
    """A legacy unicast answer to a service query: PTR, TXT and A records for each service asked."""
    ident, flags, qd = struct.unpack("!HHH", query[:6])
    if flags & 0x8000:
        return None
    pos = 12
    asked = []
    for _ in range(qd):
        qname, pos = read_name(query, pos)
        qtype, _ = struct.unpack("!HH", query[pos:pos + 4])
        pos += 4
        if qtype == 12 and qname.lower() in services:
            asked.append(qname.lower())
    if not asked:
        return None
    host = "device-%s.local" % address.replace(".", "-")
    questions = b"".join(encode_name(q) + struct.pack("!HH", 12, 1) for q in asked)
    records = b""
    count = 0
    for service in asked:
        instance = "Device %s.%s" % (address, service)
        target = encode_name(instance)
        records += encode_name(service) + struct.pack("!HHIH", 12, 1, 10, len(target)) + target
        txt = b"".join(bytes([len(t)]) + t.encode() for t in services[service]) or b"\0"
        records += target + struct.pack("!HHIH", 16, 1, 10, len(txt)) + txt
        count += 2
    records += encode_name(host) + struct.pack("!HHIH", 1, 1, 10, 4) + socket.inet_aton(address)
    return struct.pack("!HHHHHH", ident, 0x8400, len(asked), count + 1, 0, 0) + questions + records


def serve_services(address, argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp", default="")
    parser.add_argument("--rtsp", default="")
    parser.add_argument("--onvif", action="store_true")
    parser.add_argument("--mdns-service", action="append", default=[])
    parser.add_argument("--upnp")
    parser.add_argument("--ready")
    options = parser.parse_args(argv)
    ports = lambda text: [int(p) for p in text.split(",") if p]
    plain = {listen_tcp(p): "plain" for p in ports(options.tcp)}
    rtsp = {listen_tcp(p): "rtsp" for p in ports(options.rtsp)}
    listeners = {**plain, **rtsp}
    groups = {}
    if options.onvif:
        groups[group_socket(3702, "239.255.255.250", address)] = "onvif"
    if options.upnp:
        groups[group_socket(1900, "239.255.255.250", address)] = "ssdp"
    services = {}
    for entry in options.mdns_service:
        name, *txt = entry.split(";")
        services[name.lower() + ".local"] = txt
    if services:
        groups[group_socket(5353, "224.0.0.251", address)] = "mdns"
    if options.ready:
        open(options.ready, "w").close()
    talking = {}  # RTSP connections waiting for their request
    while True:
        readable, _, _ = select.select(list(listeners) + list(groups) + list(talking), [], [])
        for sock in readable:
            if sock in listeners:
                try:
                    connection, _ = sock.accept()
                except OSError:
                    continue
                if listeners[sock] == "rtsp":
                    talking[connection] = b""
                else:
                    connection.close()
            elif sock in talking:
                # Port scanners reset their connections: a reset ends that connection only.
                try:
                    data = sock.recv(4096)
                    talking[sock] += data
                    done = not data or b"\r\n\r\n" in talking[sock]
                    if data and done:
                        sock.sendall(b"RTSP/1.0 200 OK\r\nCSeq: 1\r\n"
                                     b"Public: OPTIONS, DESCRIBE, SETUP, TEARDOWN, PLAY\r\n\r\n")
                except OSError:
                    done = True
                if done:
                    del talking[sock]
                    sock.close()
            else:
                data, source = sock.recvfrom(9000)
                try:
                    if groups[sock] == "onvif":
                        answer = probe_match(data, address)
                        if answer:
                            sock.sendto(answer, source)
                    elif groups[sock] == "ssdp":
                        for answer in ssdp_answers(data, options.upnp, address):
                            sock.sendto(answer, source)
                    else:
                        answer = mdns_service_answer(data, services, address)
                        if answer:
                            sock.sendto(answer, source)
                except (IndexError, struct.error, RecursionError, OSError):
                    continue


if __name__ == "__main__":
    kind, name, address = sys.argv[1:4]
    if kind == "services":
        serve_services(address, sys.argv[4:])
    elif kind == "mdns":
        serve_mdns(name, address)
    elif kind == "mdnsspoof":
        serve_mdns(name, address, spoof=True)
    elif kind == "arpnoise":
        send_arp_noise(address)
    else:
        serve_netbios(name)
