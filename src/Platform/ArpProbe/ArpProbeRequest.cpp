#include "ArpProbeRequest.h"

#include "Platform/Lan/ArpHelperProtocol.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lumivex::arpprobe {

namespace {

std::optional<std::uint32_t> parseAddress(const std::string& text) {
    in_addr address{};
    // inet_pton takes only the dotted quad of four decimal numbers.
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

std::optional<long> parseDecimal(const std::string& text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string dotted(std::uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    const in_addr a{htonl(address)};
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

} // namespace

bool ArpProbeRequest::isInterfaceName(const std::string& name) {
    // What Linux names its links, in the plainest form: no slashes, spaces or control bytes.
    if (name.empty() || name.size() >= IF_NAMESIZE || name == "." || name == "..") return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return name[0] != '-';
}

std::optional<ArpProbeRequest> ArpProbeRequest::parse(int argc, const char* const* argv, std::string* why) {
    if (argc != 4) {
        *why = "usage: lumivex-arp-probe INTERFACE NETWORK/PREFIX SECONDS";
        return std::nullopt;
    }
    ArpProbeRequest request;
    request.interfaceName = argv[1];
    if (!isInterfaceName(request.interfaceName)) {
        *why = "not an interface name";
        return std::nullopt;
    }
    const std::string subnet = argv[2];
    const auto slash = subnet.find('/');
    const auto network = slash == std::string::npos ? std::nullopt : parseAddress(subnet.substr(0, slash));
    const auto prefix = slash == std::string::npos ? std::nullopt : parseDecimal(subnet.substr(slash + 1), 2);
    if (!network || !prefix || *prefix > 32) {
        *why = "the subnet is not written as NETWORK/PREFIX (192.168.1.0/24)";
        return std::nullopt;
    }
    request.network = *network;
    request.prefixLength = int(*prefix);
    if (request.prefixLength < ipv4::widestSweptPrefix) {
        *why = "the subnet is wider than a /" + std::to_string(ipv4::widestSweptPrefix);
        return std::nullopt;
    }
    if ((request.network & ipv4::maskOfPrefix(request.prefixLength)) != request.network) {
        *why = "the subnet's network address has host bits set";
        return std::nullopt;
    }
    if (!ipv4::isPrivate(request.network)) {
        *why = "the subnet is not a private one (10/8, 172.16/12, 192.168/16)";
        return std::nullopt;
    }
    const std::string seconds = argv[3];
    char* end = nullptr;
    errno = 0;
    request.budget = seconds.empty() ? NAN : std::strtod(seconds.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !(request.budget >= arphelper::minBudget) ||
        !(request.budget <= arphelper::maxBudget)) {
        *why = "the run time is not a number of seconds from 0.2 to 60";
        return std::nullopt;
    }
    return request;
}

std::optional<ArpExchange::Link> ArpProbeRequest::check(std::string* why) const {
    ArpExchange::Link link;
    link.index = int(::if_nametoindex(interfaceName.c_str()));
    if (link.index == 0) {
        *why = "there is no network interface " + interfaceName;
        return std::nullopt;
    }
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        *why = std::string("the network interfaces cannot be listed: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::uint32_t mask = ipv4::maskOfPrefix(prefixLength);
    bool speaksArp = false;
    bool configured = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || interfaceName != it->ifa_name) continue;
        if (it->ifa_addr->sa_family == AF_PACKET) {
            const auto* address = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            if (address->sll_hatype == ARPHRD_ETHER && address->sll_halen == 6) {
                std::memcpy(link.mac.data(), address->sll_addr, 6);
                speaksArp = ipv4::isHostMac(link.mac);
            }
        } else if (it->ifa_addr->sa_family == AF_INET && it->ifa_netmask && !configured) {
            // One of the interface's own subnets holds the requested one, with this machine's
            // address inside it.
            const std::uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
            const std::uint32_t ownMask = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr);
            const int ownPrefix = ipv4::prefixOf(ownMask);
            if (ownPrefix >= 0 && ownPrefix <= prefixLength && (address & mask) == network) {
                configured = true;
                link.address = address;
            }
        }
    }
    ::freeifaddrs(list);
    if (!speaksArp) {
        *why = interfaceName + " does not speak ARP (it is not an Ethernet or Wi-Fi link)";
        return std::nullopt;
    }
    if (!configured) {
        *why = dotted(network) + "/" + std::to_string(prefixLength) + " is not a subnet of " + interfaceName;
        return std::nullopt;
    }
    link.range = ipv4::hostsOf(network, prefixLength);
    return link;
}

} // namespace lumivex::arpprobe
