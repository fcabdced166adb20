#include "ArpProber.h"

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

} // namespace

Result<std::unique_ptr<ArpProber>> ArpProber::open(const LanInterface& lan, double now, double budget) {
    const int fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ARP));
    if (fd < 0) return lanSocketError("cannot open an ARP socket", errno);
    sockaddr_ll local{};
    local.sll_family = AF_PACKET;
    local.sll_protocol = htons(ETH_P_ARP);
    local.sll_ifindex = lan.index;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        const int e = errno;
        ::close(fd);
        return lanSocketError("cannot open an ARP socket", e);
    }
    return std::unique_ptr<ArpProber>(new ArpProber(lan, fd, now, budget));
}

ArpProber::ArpProber(const LanInterface& lan, int fd, double now, double budget)
    : lan_(lan), fd_(fd), rounds_(lan.othersInRange(), now, roundSettings(budget)) {}

ArpProber::~ArpProber() {
    ::close(fd_);
}

Result<bool> ArpProber::send(std::uint32_t target) {
    ArpPacket packet{};
    packet.hardwareType = htons(ARPHRD_ETHER);
    packet.protocolType = htons(ETH_P_IP);
    packet.hardwareLength = 6;
    packet.protocolLength = 4;
    packet.operation = htons(ARPOP_REQUEST);
    std::memcpy(packet.senderMac, lan_.mac.data(), 6);
    packet.senderAddress = htonl(lan_.address);
    packet.targetAddress = htonl(target);
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_protocol = htons(ETH_P_ARP);
    to.sll_ifindex = lan_.index;
    to.sll_halen = 6;
    std::memset(to.sll_addr, 0xff, 6);
    if (::sendto(fd_, &packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == sizeof packet)
        return true;
    const int e = errno;
    if (e == EAGAIN || e == EWOULDBLOCK || e == ENOBUFS || e == EINTR) return false;
    return lanSweepStopped("ARP request failed", e);
}

Status ArpProber::sendDue(double now) {
    std::size_t burst = 0;
    while (burst < maxBurst) {
        const auto target = rounds_.due(now);
        if (!target) break;
        const Result<bool> sent = send(*target);
        if (!sent) return sent.error();
        if (!*sent) break; // the queue is full; try again on the next turn
        rounds_.sent(now);
        ++burst;
    }
    return {};
}

void ArpProber::readAnswers(double now, std::vector<Found>& found) {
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
        Found host;
        host.address = ntohl(packet.senderAddress);
        std::memcpy(host.mac.data(), packet.senderMac, 6);
        if (!lan_.inRange(host.address) || host.address == lan_.address || !isHostMac(host.mac)) continue;
        rounds_.heard(host.address, now, op == ARPOP_REPLY && ntohl(packet.targetAddress) == lan_.address);
        found.push_back(host);
    }
}

double ArpProber::nextDue() const {
    return rounds_.nextDue();
}

bool ArpProber::finished(double now) const {
    return rounds_.finished(now);
}

} // namespace lumivex
