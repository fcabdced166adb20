#include "ArpExchange.h"

#include <arpa/inet.h>
#include <net/if_arp.h>
#include <netinet/if_ether.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumivex {

namespace {

#pragma pack(push, 1)
struct ArpPacket {
    std::uint16_t hardwareType;
    std::uint16_t protocolType;
    std::uint8_t hardwareLength;
    std::uint8_t protocolLength;
    std::uint16_t operation;
    std::uint8_t senderMac[6];
    std::uint32_t senderAddress;
    std::uint8_t targetMac[6];
    std::uint32_t targetAddress;
};
#pragma pack(pop)
static_assert(sizeof(ArpPacket) == 28);

// More than this many requests at once only when the loop fell behind; it catches up over
// several turns instead of flooding the link.
constexpr std::size_t maxBurst = 16;

ProbeRounds::Settings roundSettings(double budget) {
    ProbeRounds::Settings settings;
    settings.budget = budget;
    return settings;
}

std::vector<std::uint32_t> othersIn(const ArpExchange::Link& link) {
    std::vector<std::uint32_t> addresses;
    addresses.reserve(link.range.count());
    for (std::uint32_t a = link.range.first; link.range.count() && a >= link.range.first; ++a) {
        if (a != link.address) addresses.push_back(a);
        if (a == link.range.last) break;
    }
    return addresses;
}

} // namespace

std::unique_ptr<ArpExchange> ArpExchange::open(const Link& link, double now, double budget, int* errnoOut) {
    const int fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ARP));
    if (fd < 0) {
        *errnoOut = errno;
        return nullptr;
    }
    sockaddr_ll local{};
    local.sll_family = AF_PACKET;
    local.sll_protocol = htons(ETH_P_ARP);
    local.sll_ifindex = link.index;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        *errnoOut = errno;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ArpExchange>(new ArpExchange(link, fd, now, budget));
}

ArpExchange::ArpExchange(const Link& link, int fd, double now, double budget)
    : link_(link), fd_(fd), rounds_(othersIn(link), now, roundSettings(budget)) {}

ArpExchange::~ArpExchange() {
    ::close(fd_);
}

int ArpExchange::send(std::uint32_t target) {
    ArpPacket packet{};
    packet.hardwareType = htons(ARPHRD_ETHER);
    packet.protocolType = htons(ETH_P_IP);
    packet.hardwareLength = 6;
    packet.protocolLength = 4;
    packet.operation = htons(ARPOP_REQUEST);
    std::memcpy(packet.senderMac, link_.mac.data(), 6);
    packet.senderAddress = htonl(link_.address);
    packet.targetAddress = htonl(target);
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_protocol = htons(ETH_P_ARP);
    to.sll_ifindex = link_.index;
    to.sll_halen = 6;
    std::memset(to.sll_addr, 0xff, 6);
    if (::sendto(fd_, &packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == sizeof packet)
        return 0;
    return errno;
}

int ArpExchange::sendDue(double now) {
    std::size_t burst = 0;
    while (burst < maxBurst) {
        const auto target = rounds_.due(now);
        if (!target) break;
        if (const int e = send(*target)) {
            if (e != EAGAIN && e != EWOULDBLOCK && e != ENOBUFS && e != EINTR) return e;
            break; // the queue is full; try again on the next turn
        }
        rounds_.sent(now);
        ++burst;
    }
    return 0;
}

void ArpExchange::readAnswers(double now, std::vector<Answer>& found) {
    while (true) {
        ArpPacket packet{};
        sockaddr_ll from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(fd_, &packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) return;
        if (n < ssize_t(sizeof packet) || from.sll_pkttype == PACKET_OUTGOING) continue;
        if (ntohs(packet.hardwareType) != ARPHRD_ETHER || ntohs(packet.protocolType) != ETH_P_IP ||
            packet.hardwareLength != 6 || packet.protocolLength != 4)
            continue;
        const auto op = ntohs(packet.operation);
        if (op != ARPOP_REPLY && op != ARPOP_REQUEST) continue;
        Answer host;
        host.address = ntohl(packet.senderAddress);
        std::memcpy(host.mac.data(), packet.senderMac, 6);
        if (!link_.range.contains(host.address) || host.address == link_.address || !ipv4::isHostMac(host.mac))
            continue;
        rounds_.heard(host.address, now, op == ARPOP_REPLY && ntohl(packet.targetAddress) == link_.address);
        found.push_back(host);
    }
}

} // namespace lumivex
