#include "LanInterface.h"

#include "Ipv4.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace lumivex {

namespace {

struct DefaultRoute {
    int interfaceIndex = 0;
    std::optional<std::uint32_t> gateway; // host order
};

// The IPv4 default route with the lowest metric, through `interfaceIndex` when it is not 0,
// asked of the kernel over rtnetlink (of the calling thread's network namespace).
std::optional<DefaultRoute> defaultRoute(int interfaceIndex) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return std::nullopt;
    struct {
        nlmsghdr header;
        rtmsg message;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.rtm_family = AF_INET;
    std::optional<DefaultRoute> best;
    std::uint32_t bestMetric = UINT32_MAX;
    if (::send(fd, &request, request.header.nlmsg_len, 0) >= 0) {
        alignas(nlmsghdr) char buffer[32768];
        bool done = false;
        while (!done) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            int len = int(n);
            for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, len); h = NLMSG_NEXT(h, len)) {
                if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                    done = true;
                    break;
                }
                if (h->nlmsg_type != RTM_NEWROUTE) continue;
                auto* route = static_cast<rtmsg*>(NLMSG_DATA(h));
                if (route->rtm_dst_len != 0 || route->rtm_table != RT_TABLE_MAIN || route->rtm_type != RTN_UNICAST)
                    continue;
                DefaultRoute candidate;
                std::uint32_t metric = 0;
                int attrLen = int(RTM_PAYLOAD(h));
                for (auto* a = RTM_RTA(route); RTA_OK(a, attrLen); a = RTA_NEXT(a, attrLen)) {
                    if (a->rta_type == RTA_OIF) {
                        std::memcpy(&candidate.interfaceIndex, RTA_DATA(a), sizeof candidate.interfaceIndex);
                    } else if (a->rta_type == RTA_PRIORITY) {
                        std::memcpy(&metric, RTA_DATA(a), sizeof metric);
                    } else if (a->rta_type == RTA_GATEWAY && RTA_PAYLOAD(a) == 4) {
                        std::uint32_t gateway = 0;
                        std::memcpy(&gateway, RTA_DATA(a), 4);
                        candidate.gateway = ntohl(gateway);
                    }
                }
                if (candidate.interfaceIndex <= 0 || (interfaceIndex && candidate.interfaceIndex != interfaceIndex))
                    continue;
                if (!best || metric < bestMetric) {
                    best = candidate;
                    bestMetric = metric;
                }
            }
        }
    }
    ::close(fd);
    return best;
}

} // namespace

Result<LanInterface> LanInterface::resolve(const QString& requested) {
    using Reason = LanScanReason;
    LanInterface lan;
    if (requested.isEmpty()) {
        const auto route = defaultRoute(0);
        char name[IF_NAMESIZE] = {};
        if (!route || !::if_indextoname(unsigned(route->interfaceIndex), name))
            return Error::make(Reason::noInterface, QStringLiteral("This device is not connected to a network."),
                               QStringLiteral("no IPv4 default route; name an interface"));
        lan.name = QString::fromLatin1(name);
    } else {
        lan.name = requested;
    }
    const QByteArray name = lan.name.toLocal8Bit();
    lan.index = int(::if_nametoindex(name.constData()));
    if (lan.index == 0)
        return Error::make(Reason::noInterface, QStringLiteral("There is no network interface \"%1\".").arg(lan.name));
    if (const auto route = defaultRoute(lan.index)) lan.gateway = route->gateway;

    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return Error::make(Reason::socketError, QStringLiteral("The network interfaces cannot be listed."),
                           QString::fromLocal8Bit(std::strerror(errno)));
    bool haveAddress = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || name != it->ifa_name) continue;
        if (it->ifa_addr->sa_family == AF_INET && !haveAddress && it->ifa_netmask) {
            lan.address = ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
            lan.netmask = ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr);
            haveAddress = true;
        } else if (it->ifa_addr->sa_family == AF_PACKET) {
            auto* link = reinterpret_cast<sockaddr_ll*>(it->ifa_addr);
            if (link->sll_hatype == ARPHRD_ETHER && link->sll_halen == 6) {
                std::memcpy(lan.mac.data(), link->sll_addr, 6);
                lan.hasMac = true;
            }
        }
    }
    ::freeifaddrs(list);
    if (!haveAddress)
        return Error::make(Reason::noAddress,
                           QStringLiteral("The network interface \"%1\" has no IPv4 address.").arg(lan.name));
    // Sweeping a network that is not a private one could mean probing someone else's
    // addresses; the user is not on a local network then. (The sweep writes its own console
    // line for this; screens and the command line say it with the catalogue's sentence.)
    if (!ipv4::isPrivate(lan.address))
        return Error::make(
            Reason::notLocalNetwork,
            QStringLiteral("The network cannot be scanned: this device is not connected to a local network."),
            QStringLiteral("%1 on %2 is not a private address").arg(ipv4::toString(lan.address), lan.name));

    // The kernel keeps IPv4 netmasks contiguous.
    lan.sweptPrefix = ipv4::prefixOf(lan.netmask);
    if (lan.sweptPrefix < 0) lan.sweptPrefix = 32;
    if (lan.sweptPrefix < widestSweptPrefix) {
        lan.sweptPrefix = widestSweptPrefix;
        lan.truncated = true;
    }
    const ipv4::Range range = ipv4::hostsOf(lan.address, lan.sweptPrefix);
    lan.first = range.first;
    lan.last = range.last;
    return lan;
}

std::vector<std::uint32_t> LanInterface::othersInRange() const {
    std::vector<std::uint32_t> addresses;
    addresses.reserve(count());
    for (std::uint32_t a = first; count() && a >= first && a <= last; ++a) {
        if (a != address) addresses.push_back(a);
        if (a == last) break;
    }
    return addresses;
}

} // namespace lumivex
