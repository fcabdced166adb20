#include "NameResolver.h"

#include "DnsMessage.h"
#include "HostNameCleaner.h"
#include "Ipv4.h"
#include "LanScanReason.h"
#include "NetbiosStatus.h"

#include "Platform/Core/LocalFile.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace lumivex {

namespace {

constexpr std::uint16_t dnsPort = 53;
constexpr std::uint16_t mdnsPort = 5353;
constexpr std::uint16_t netbiosPort = 137;
constexpr std::uint32_t mdnsGroup = 0xe00000fbu; // 224.0.0.251
// Questions for several hosts share one multicast query, so a large sweep does not flood
// the group with one packet per host.
constexpr double multicastBatchDelay = 0.02;
constexpr std::size_t multicastBatchSize = 24;

int udpSocket() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Report ICMP errors on this unconnected socket: a refused port means "no name here",
    // which ends a look-up without waiting for its time-out.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    return fd;
}

sockaddr_in endpoint(std::uint32_t address, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

void sendTo(int fd, const QByteArray& data, std::uint32_t address, std::uint16_t port) {
    const sockaddr_in to = endpoint(address, port);
    // With IP_RECVERR every ICMP error also leaves a pending socket error, and the next
    // sendto fails with it (ECONNREFUSED when another host refused its query) without sending
    // anything. That call has taken the pending error; the error queue still holds the
    // refusal for readErrors. So send again. A full buffer will not drain in time: a query
    // lost to it is covered by the retry and the time-out.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::sendto(fd, data.constData(), size_t(data.size()), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >=
                0 ||
            errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
            return;
    }
}

// One datagram; false when none is waiting.
bool receive(int fd, QByteArray& data, std::uint32_t& from, std::uint16_t& port) {
    char buffer[9000];
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &length);
    if (n < 0) return false;
    data = QByteArray(buffer, n);
    from = ntohl(source.sin_addr.s_addr);
    port = ntohs(source.sin_port);
    return true;
}

} // namespace

Result<std::unique_ptr<NameResolver>> NameResolver::open(const Settings& settings) {
    const int dns = udpSocket();
    const int mdns = udpSocket();
    const int netbios = udpSocket();
    if (dns < 0 || mdns < 0 || netbios < 0) {
        const int e = errno;
        for (int fd : {dns, mdns, netbios})
            if (fd >= 0) ::close(fd);
        return lanSocketError("cannot open the name look-up sockets", e);
    }
    ip_mreqn group{};
    group.imr_ifindex = settings.interfaceIndex;
    group.imr_address.s_addr = htonl(settings.localAddress);
    ::setsockopt(mdns, IPPROTO_IP, IP_MULTICAST_IF, &group, sizeof group);
    const int ttl = 255; // mDNS wants link-local packets sent with the full TTL
    ::setsockopt(mdns, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    const int off = 0;
    ::setsockopt(mdns, IPPROTO_IP, IP_MULTICAST_LOOP, &off, sizeof off);
    return std::unique_ptr<NameResolver>(new NameResolver(settings, dns, mdns, netbios));
}

NameResolver::NameResolver(const Settings& settings, int dns, int mdns, int netbios)
    : settings_(settings), dns_(dns), mdns_(mdns), netbios_(netbios), random_(std::random_device{}()) {}

NameResolver::~NameResolver() {
    ::close(dns_);
    ::close(mdns_);
    ::close(netbios_);
}

std::vector<std::uint32_t> NameResolver::nameServersFrom(const QString& path) {
    std::vector<std::uint32_t> servers;
    const auto content = LocalFile::read(path, 1 << 20);
    if (!content) return servers;
    for (const QByteArray& raw : content->split('\n')) {
        const QList<QByteArray> words = raw.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "nameserver" && servers.size() < 3)
            if (auto a = ipv4::fromString(QString::fromLatin1(words[1]))) servers.push_back(*a);
    }
    return servers;
}

NameResolver::Lookup* NameResolver::find(std::uint32_t address) {
    auto it = lookups_.find(address);
    return it == lookups_.end() ? nullptr : &it->second;
}

void NameResolver::resolve(std::uint32_t address, double now) {
    if (lookups_.count(address)) return;
    Lookup& lookup = lookups_[address];
    lookup.started = now;
    lookup.dnsDone = settings_.nameServers.size() <= server_;
    if (!lookup.dnsDone) sendDns(address, lookup);
    sendMdnsUnicast(address);
    if (multicastQueue_.empty()) multicastQueuedAt_ = now;
    multicastQueue_.push_back(ipv4::reverseName(address));
    sendNetbios(address, lookup);
}

void NameResolver::sendDns(std::uint32_t address, Lookup& lookup) {
    if (lookup.dnsId) dnsIds_.erase(lookup.dnsId);
    std::uint16_t id;
    do {
        id = std::uint16_t(random_());
    } while (id == 0 || dnsIds_.count(id));
    lookup.dnsId = id;
    dnsIds_[id] = address;
    sendTo(dns_, DnsMessage::ptrQuery(id, {ipv4::reverseName(address)}, true), settings_.nameServers[server_], dnsPort);
}

void NameResolver::sendMdnsUnicast(std::uint32_t address) {
    sendTo(mdns_, DnsMessage::ptrQuery(0, {ipv4::reverseName(address)}, false), address, mdnsPort);
}

void NameResolver::sendNetbios(std::uint32_t address, Lookup& lookup) {
    lookup.netbiosId = std::uint16_t(random_());
    sendTo(netbios_, NetbiosStatus::query(lookup.netbiosId), address, netbiosPort);
}

void NameResolver::flushMulticast() {
    if (multicastQueue_.empty()) return;
    const QList<QByteArray> names(multicastQueue_.begin(), multicastQueue_.end());
    sendTo(mdns_, DnsMessage::ptrQuery(0, names, false), mdnsGroup, mdnsPort);
    multicastQueue_.clear();
}

void NameResolver::sendDue(double now) {
    if (!multicastQueue_.empty() &&
        (multicastQueue_.size() >= multicastBatchSize || now >= multicastQueuedAt_ + multicastBatchDelay))
        flushMulticast();
    for (auto& [address, lookup] : lookups_) {
        if (lookup.retried || now < lookup.started + settings_.retryAfter) continue;
        lookup.retried = true;
        if (!lookup.dnsDone) {
            if (server_ + 1 < settings_.nameServers.size()) ++server_;
            sendDns(address, lookup);
        }
        if (!lookup.mdnsDone) {
            sendMdnsUnicast(address);
            if (multicastQueue_.empty()) multicastQueuedAt_ = now;
            multicastQueue_.push_back(ipv4::reverseName(address));
        }
        if (!lookup.netbiosDone) sendNetbios(address, lookup);
    }
}

void NameResolver::settle(std::uint32_t address, const std::optional<QString>& name, Source source) {
    Lookup* lookup = find(address);
    if (!lookup || !name) return;
    auto& slot = source == Source::nameServer ? lookup->dnsName : lookup->ownName;
    if (!slot) slot = name;
}

void NameResolver::readErrors(int fd, const std::function<void(std::uint32_t, std::uint16_t)>& refused) {
    while (true) {
        char control[512];
        char data[512];
        sockaddr_in destination{};
        iovec io{data, sizeof data};
        msghdr message{};
        message.msg_name = &destination;
        message.msg_namelen = sizeof destination;
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(fd, &message, MSG_ERRQUEUE) < 0) return;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
            sock_extended_err error;
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            if (error.ee_origin == SO_EE_ORIGIN_ICMP && error.ee_type == 3 /* unreachable */)
                refused(ntohl(destination.sin_addr.s_addr), ntohs(destination.sin_port));
        }
    }
}

void NameResolver::readDns() {
    readErrors(dns_, [this](std::uint32_t server, std::uint16_t) {
        // This server does not answer at all: move on to the next, or give up on DNS.
        if (server_ < settings_.nameServers.size() && settings_.nameServers[server_] == server) ++server_;
        const bool exhausted = server_ >= settings_.nameServers.size();
        for (auto& [address, lookup] : lookups_) {
            if (lookup.dnsDone) continue;
            if (exhausted)
                lookup.dnsDone = true;
            else
                sendDns(address, lookup);
        }
    });
    QByteArray data;
    std::uint32_t from = 0;
    std::uint16_t port = 0;
    while (receive(dns_, data, from, port)) {
        if (port != dnsPort ||
            std::find(settings_.nameServers.begin(), settings_.nameServers.end(), from) == settings_.nameServers.end())
            continue;
        const auto parsed = DnsMessage::parse(data);
        if (!parsed || !parsed->isResponse) continue;
        const auto id = dnsIds_.find(parsed->id);
        if (id == dnsIds_.end()) continue;
        const std::uint32_t address = id->second;
        Lookup* lookup = find(address);
        if (!lookup) continue;
        for (const auto& pointer : parsed->pointers)
            if (ipv4::fromReverseName(pointer.owner) == address)
                settle(address, HostNameCleaner::clean(pointer.target), Source::nameServer);
        lookup->dnsDone = true; // an answer without a name is a "no" too
        dnsIds_.erase(id);
    }
}

void NameResolver::readMdns() {
    readErrors(mdns_, [this](std::uint32_t host, std::uint16_t port) {
        if (Lookup* lookup = find(host); lookup && port == mdnsPort) lookup->mdnsDone = true;
    });
    QByteArray data;
    std::uint32_t from = 0;
    std::uint16_t port = 0;
    while (receive(mdns_, data, from, port)) {
        if (port != mdnsPort || from < settings_.subnetFirst || from > settings_.subnetLast) continue;
        const auto parsed = DnsMessage::parse(data);
        if (!parsed || !parsed->isResponse) continue;
        for (const auto& pointer : parsed->pointers) {
            // A host names itself only: an answer for another address is someone posing as
            // it, and so is a name whose own address records point elsewhere.
            if (ipv4::fromReverseName(pointer.owner) != from) continue;
            const QByteArray target = pointer.target.toLower();
            bool elsewhere = false, here = false;
            for (const auto& record : parsed->addresses) {
                if (record.owner.toLower() != target) continue;
                (record.address == from ? here : elsewhere) = true;
            }
            if (elsewhere && !here) continue;
            settle(from, HostNameCleaner::clean(pointer.target), Source::host);
        }
    }
}

void NameResolver::readNetbios() {
    readErrors(netbios_, [this](std::uint32_t host, std::uint16_t port) {
        if (Lookup* lookup = find(host); lookup && port == netbiosPort) lookup->netbiosDone = true;
    });
    QByteArray data;
    std::uint32_t from = 0;
    std::uint16_t port = 0;
    while (receive(netbios_, data, from, port)) {
        Lookup* lookup = find(from);
        if (!lookup || port != netbiosPort) continue;
        const auto reply = NetbiosStatus::parse(data);
        if (!reply || reply->id != lookup->netbiosId) continue;
        settle(from, HostNameCleaner::clean(reply->name), Source::host);
        lookup->netbiosDone = true;
    }
}

void NameResolver::readAnswers() {
    readDns();
    readMdns();
    readNetbios();
}

std::vector<NameResolver::Named> NameResolver::takeFinished(double now) {
    for (auto it = lookups_.begin(); it != lookups_.end();) {
        const Lookup& lookup = it->second;
        const bool allSaidNo = lookup.dnsDone && lookup.mdnsDone && lookup.netbiosDone;
        // A host's own name waits for the name server, whose name wins.
        const bool named = lookup.dnsName || (lookup.ownName && lookup.dnsDone);
        if (named || allSaidNo || now >= lookup.started + settings_.timeout) {
            finished_.emplace_back(it->first, lookup.dnsName ? lookup.dnsName : lookup.ownName);
            if (lookup.dnsId) dnsIds_.erase(lookup.dnsId);
            it = lookups_.erase(it);
        } else {
            ++it;
        }
    }
    if (lookups_.empty()) multicastQueue_.clear();
    return std::exchange(finished_, {});
}

double NameResolver::nextDue() const {
    double next = std::numeric_limits<double>::infinity();
    if (!multicastQueue_.empty()) next = multicastQueuedAt_ + multicastBatchDelay;
    for (const auto& [address, lookup] : lookups_) {
        next = std::min(next, lookup.started + settings_.timeout);
        if (!lookup.retried) next = std::min(next, lookup.started + settings_.retryAfter);
    }
    return next;
}

} // namespace lumivex
