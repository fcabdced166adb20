#pragma once

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumivex {

// Finds host names three ways at once, over three non-blocking UDP sockets driven by the
// sweep's poll loop: reverse DNS through the system's name servers, a reverse mDNS query
// to the host and to the mDNS group, and NetBIOS node status. Only the configured name
// servers and the host itself may name a host: anyone on the link can answer mDNS, so an mDNS
// or NetBIOS answer counts only from the address it names. The name server's name wins; the
// host's own name serves once the name server has said no. A look-up also ends when every
// way has said no (an empty answer or an ICMP port unreachable), or when its time is up.
class NameResolver {
  public:
    struct Settings {
        std::vector<std::uint32_t> nameServers; // host order, port 53
        std::uint32_t localAddress = 0;
        int interfaceIndex = 0;
        std::uint32_t subnetFirst = 0; // answers from elsewhere are not trusted
        std::uint32_t subnetLast = 0;
        double timeout = 1.5;
        double retryAfter = 0.5;
    };
    // A finished look-up: the address and its name, if one was found.
    using Named = std::pair<std::uint32_t, std::optional<QString>>;

    // The error (LanScanReason, with errno as its number) when a socket cannot be had.
    static Result<std::unique_ptr<NameResolver>> open(const Settings& settings);
    ~NameResolver();

    // Name servers from a resolv.conf file (IPv4 ones; at most three, as the C library).
    static std::vector<std::uint32_t> nameServersFrom(const QString& resolvConfPath);

    void resolve(std::uint32_t address, double now);
    std::vector<int> sockets() const { return {dns_, mdns_, netbios_}; }
    void sendDue(double now);
    void readAnswers();
    // The look-ups that ended since the last call, in the order they ended.
    std::vector<Named> takeFinished(double now);
    double nextDue() const;
    bool idle() const { return lookups_.empty(); }

  private:
    struct Lookup {
        double started = 0;
        bool dnsDone = false;
        bool mdnsDone = false;
        bool netbiosDone = false;
        bool retried = false;
        std::uint16_t dnsId = 0;
        std::uint16_t netbiosId = 0;
        std::optional<QString> dnsName;
        std::optional<QString> ownName; // the first the host gave by mDNS or NetBIOS
    };

    NameResolver(const Settings& settings, int dns, int mdns, int netbios);
    void sendDns(std::uint32_t address, Lookup& lookup);
    void sendMdnsUnicast(std::uint32_t address);
    void sendNetbios(std::uint32_t address, Lookup& lookup);
    void flushMulticast();
    void readDns();
    void readMdns();
    void readNetbios();
    // ICMP errors for datagrams this socket sent, as (destination, port unreachable?).
    void readErrors(int fd, const std::function<void(std::uint32_t, std::uint16_t)>& refused);
    enum class Source { nameServer, host };
    void settle(std::uint32_t address, const std::optional<QString>& name, Source source);
    Lookup* find(std::uint32_t address);

    Settings settings_;
    int dns_;
    int mdns_;
    int netbios_;
    std::size_t server_ = 0;
    std::mt19937 random_;
    std::unordered_map<std::uint32_t, Lookup> lookups_;
    std::unordered_map<std::uint16_t, std::uint32_t> dnsIds_;
    std::vector<QByteArray> multicastQueue_;
    double multicastQueuedAt_ = 0;
    std::vector<Named> finished_;
};

} // namespace lumivex
