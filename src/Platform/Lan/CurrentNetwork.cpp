#include "CurrentNetwork.h"

#include "Ipv4.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

namespace lumivex {

namespace {

// Sends one dump request over rtnetlink and hands every answer message to `visit`.
bool dump(std::uint16_t type, std::uint8_t family, const std::function<void(nlmsghdr*)>& visit) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return false;
    struct {
        nlmsghdr header;
        rtmsg message; // as large as ndmsg; only the family is read by either dump
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.rtm_family = family;
    bool ok = ::send(fd, &request, request.header.nlmsg_len, 0) >= 0;
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = !ok; !done;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ok = false;
            break;
        }
        int len = int(n);
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, len); h = NLMSG_NEXT(h, len)) {
            if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            visit(h);
        }
    }
    ::close(fd);
    return ok;
}

struct Route {
    int interfaceIndex = 0;
    std::uint32_t gateway = 0; // host order
};

std::optional<Route> defaultRoute() {
    std::optional<Route> best;
    std::uint32_t bestMetric = UINT32_MAX;
    dump(RTM_GETROUTE, AF_INET, [&](nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWROUTE) return;
        auto* route = static_cast<rtmsg*>(NLMSG_DATA(h));
        if (route->rtm_dst_len != 0 || route->rtm_table != RT_TABLE_MAIN || route->rtm_type != RTN_UNICAST) return;
        Route candidate;
        std::uint32_t metric = 0;
        bool hasGateway = false;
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
                hasGateway = true;
            }
        }
        if (candidate.interfaceIndex <= 0 || !hasGateway) return;
        if (!best || metric < bestMetric) {
            best = candidate;
            bestMetric = metric;
        }
    });
    return best;
}

std::optional<std::array<std::uint8_t, 6>> neighbourMac(int interfaceIndex, std::uint32_t address) {
    std::optional<std::array<std::uint8_t, 6>> found;
    constexpr int usable = NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT | NUD_NOARP;
    dump(RTM_GETNEIGH, AF_INET, [&](nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWNEIGH || found) return;
        auto* neighbour = static_cast<ndmsg*>(NLMSG_DATA(h));
        if (neighbour->ndm_ifindex != interfaceIndex || !(neighbour->ndm_state & usable)) return;
        std::optional<std::uint32_t> dst;
        std::optional<std::array<std::uint8_t, 6>> mac;
        int attrLen = int(h->nlmsg_len) - int(NLMSG_LENGTH(sizeof(ndmsg)));
        for (auto* a = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(neighbour) + NLMSG_ALIGN(sizeof(ndmsg)));
             RTA_OK(a, attrLen); a = RTA_NEXT(a, attrLen)) {
            if (a->rta_type == NDA_DST && RTA_PAYLOAD(a) == 4) {
                std::uint32_t value = 0;
                std::memcpy(&value, RTA_DATA(a), 4);
                dst = ntohl(value);
            } else if (a->rta_type == NDA_LLADDR && RTA_PAYLOAD(a) == 6) {
                std::array<std::uint8_t, 6> bytes{};
                std::memcpy(bytes.data(), RTA_DATA(a), 6);
                mac = bytes;
            }
        }
        if (dst == address && mac && *mac != std::array<std::uint8_t, 6>{}) found = mac;
    });
    return found;
}

} // namespace

std::optional<CurrentNetwork> CurrentNetwork::read() {
    const auto route = defaultRoute();
    if (!route) return std::nullopt;
    char name[IF_NAMESIZE] = {};
    if (!::if_indextoname(unsigned(route->interfaceIndex), name)) return std::nullopt;

    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<CurrentNetwork> network;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || !it->ifa_netmask || it->ifa_addr->sa_family != AF_INET) continue;
        if (std::strcmp(it->ifa_name, name) != 0) continue;
        const std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
        const std::uint32_t mask = ntohl(reinterpret_cast<sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr);
        network = CurrentNetwork{};
        network->interfaceName = QString::fromLatin1(name);
        network->subnet = QStringLiteral("%1/%2").arg(ipv4::toString(address & mask)).arg(std::popcount(mask));
        network->gatewayAddress = ipv4::toString(route->gateway);
        break;
    }
    ::freeifaddrs(list);
    if (!network) return std::nullopt;
    if (const auto mac = neighbourMac(route->interfaceIndex, route->gateway)) {
        network->gatewayMac = QStringLiteral("%1:%2:%3:%4:%5:%6")
                                  .arg((*mac)[0], 2, 16, QLatin1Char('0'))
                                  .arg((*mac)[1], 2, 16, QLatin1Char('0'))
                                  .arg((*mac)[2], 2, 16, QLatin1Char('0'))
                                  .arg((*mac)[3], 2, 16, QLatin1Char('0'))
                                  .arg((*mac)[4], 2, 16, QLatin1Char('0'))
                                  .arg((*mac)[5], 2, 16, QLatin1Char('0'));
    }
    return network;
}

} // namespace lumivex
