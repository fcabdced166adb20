#include "NeighbourProber.h"

#include <arpa/inet.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace lumivex {

namespace {
constexpr std::uint16_t discardPort = 9;
constexpr int knownStates = NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT;
} // namespace

Result<std::unique_ptr<NeighbourProber>> NeighbourProber::open(const LanInterface& lan, double now, double budget) {
    const char* const what = "cannot open the probe sockets";
    const int netlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (netlink < 0) return lanSocketError(what, errno);
    // Large enough for a burst of notifications from a busy /24; an overflow is recovered by
    // dumping the table again.
    const int bufferSize = 1 << 20;
    ::setsockopt(netlink, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_NEIGH;
    if (::bind(netlink, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        const int e = errno;
        ::close(netlink);
        return lanSocketError(what, e);
    }
    const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (udp < 0) {
        const int e = errno;
        ::close(netlink);
        return lanSocketError(what, e);
    }
    auto prober = std::unique_ptr<NeighbourProber>(new NeighbourProber(lan, netlink, udp, now, budget));
    if (!prober->requestDump()) return lanSocketError(what, errno);
    return prober;
}

NeighbourProber::NeighbourProber(const LanInterface& lan, int netlink, int udp, double now, double budget)
    : lan_(lan), netlink_(netlink), udp_(udp), targets_(lan.othersInRange()), start_(now), deadline_(now + budget),
      state_(lan.count(), 0), askedAt_(lan.count(), -1) {}

NeighbourProber::~NeighbourProber() {
    ::close(netlink_);
    ::close(udp_);
}

bool NeighbourProber::requestDump() {
    struct {
        nlmsghdr header;
        ndmsg message;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.ndm_family = AF_INET;
    request.message.ndm_ifindex = lan_.index;
    return ::send(netlink_, &request, request.header.nlmsg_len, 0) >= 0;
}

Status NeighbourProber::sendDue(double now) {
    if (dumpAgain_ && requestDump()) dumpAgain_ = false;
    if (now < resumeAt_) return {};
    const auto due = std::min<std::size_t>(targets_.size(), std::size_t((now - start_) / interval) + 1);
    int burst = 0;
    while (sent_ < due && burst < 16) {
        const std::uint32_t target = targets_[sent_];
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(discardPort);
        to.sin_addr.s_addr = htonl(target);
        if (state_[target - lan_.first] == 0 &&
            ::sendto(udp_, "", 0, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
            const int e = errno;
            if (e == EAGAIN || e == EWOULDBLOCK || e == ENOBUFS || e == ENOMEM || e == EINTR) {
                // A full queue or a full neighbour table: give it a moment, then move on.
                if (++busyRetries_ <= 3) {
                    resumeAt_ = now + 0.005;
                    return {};
                }
            } else if (e != EHOSTUNREACH && e != EHOSTDOWN && e != ECONNREFUSED && e != EINVAL) {
                return lanSweepStopped("UDP probe failed", e);
            }
        }
        busyRetries_ = 0;
        if (askedAt_[target - lan_.first] < 0) askedAt_[target - lan_.first] = now;
        ++sent_;
        ++burst;
        lastSend_ = now;
    }
    return {};
}

void NeighbourProber::readAnswers(double now, std::vector<Found>& found) {
    alignas(nlmsghdr) char buffer[65536];
    while (true) {
        const ssize_t n = ::recv(netlink_, buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == ENOBUFS) { // notifications were lost; the table still has them
                dumpAgain_ = true;
                continue;
            }
            return;
        }
        int len = int(n);
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, len); h = NLMSG_NEXT(h, len)) {
            if (h->nlmsg_type != RTM_NEWNEIGH) continue;
            auto* neighbour = static_cast<ndmsg*>(NLMSG_DATA(h));
            if (neighbour->ndm_family != AF_INET || neighbour->ndm_ifindex != lan_.index) continue;
            std::uint32_t address = 0;
            bool haveAddress = false;
            Found host;
            bool haveMac = false;
            int attrLen = int(h->nlmsg_len) - int(NLMSG_LENGTH(sizeof(ndmsg)));
            for (auto* a = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(neighbour) + NLMSG_ALIGN(sizeof(ndmsg)));
                 RTA_OK(a, attrLen); a = RTA_NEXT(a, attrLen)) {
                if (a->rta_type == NDA_DST && RTA_PAYLOAD(a) == 4) {
                    std::memcpy(&address, RTA_DATA(a), 4);
                    address = ntohl(address);
                    haveAddress = true;
                } else if (a->rta_type == NDA_LLADDR && RTA_PAYLOAD(a) == 6) {
                    std::memcpy(host.mac.data(), RTA_DATA(a), 6);
                    haveMac = true;
                }
            }
            if (!haveAddress || !lan_.inRange(address) || address == lan_.address) continue;
            auto& state = state_[address - lan_.first];
            if ((neighbour->ndm_state & knownStates) && haveMac && isHostMac(host.mac)) {
                host.address = address;
                found.push_back(host);
                if (state == 0) {
                    ++concluded_;
                    lastFound_ = now;
                    // From the kernel's first request or its retries: a bound on the answer time.
                    if (const double asked = askedAt_[address - lan_.first]; asked >= 0)
                        slowestAnswer_ = std::max(slowestAnswer_, std::fmod(now - asked, kernelRetries));
                }
                state = 1;
            } else if ((neighbour->ndm_state & NUD_FAILED) && state == 0) {
                state = 2;
                ++concluded_;
            }
        }
    }
}

double NeighbourProber::nextDue() const {
    if (dumpAgain_) return 0;
    if (sent_ < targets_.size()) return std::min(std::max(resumeAt_, start_ + double(sent_) * interval), deadline_);
    return std::min(std::max(lastSend_, lastFound_) + lateWait(), deadline_);
}

bool NeighbourProber::finished(double now) const {
    if (now >= deadline_) return true;
    if (sent_ < targets_.size()) return false;
    // A host found within the last retransmission time means the kernel's retries still
    // bring answers: the next one may bring more.
    return concluded_ >= targets_.size() || now >= std::max(lastSend_, lastFound_) + lateWait();
}

double NeighbourProber::lateWait() const {
    return kernelRetries + std::clamp(2 * slowestAnswer_, 0.1, 0.5);
}

} // namespace lumivex
