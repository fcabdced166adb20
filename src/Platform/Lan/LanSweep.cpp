#include "LanSweep.h"

#include "ArpHelperProber.h"
#include "ArpHelperProtocol.h"
#include "ArpProber.h"
#include "Ipv4.h"
#include "LanInterface.h"
#include "MakerRegistry.h"
#include "NameResolver.h"
#include "NeighbourProber.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace lumivex {

namespace {

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString macText(const std::array<std::uint8_t, 6>& mac) {
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(mac[0], 2, 16, QLatin1Char('0'))
        .arg(mac[1], 2, 16, QLatin1Char('0'))
        .arg(mac[2], 2, 16, QLatin1Char('0'))
        .arg(mac[3], 2, 16, QLatin1Char('0'))
        .arg(mac[4], 2, 16, QLatin1Char('0'))
        .arg(mac[5], 2, 16, QLatin1Char('0'))
        .toUpper();
}

struct KnownHost {
    std::array<std::uint8_t, 6> mac{};
    bool hasMac = false;
    bool local = false;
};

// Smaller subnets may well hold a router alone.
constexpr std::uint32_t roomForManyDevices = 254;

LanSweepStatus statusOf(const LanInterface& lan, const std::unordered_map<std::uint32_t, KnownHost>& known,
                        LanSweepStatus status) {
    status.truncated = lan.truncated;
    // This machine and the router, nobody else: on a network with room for many devices,
    // the usual reason is an access point that keeps its clients apart.
    status.clientIsolation = lan.gateway && lan.count() >= roomForManyDevices && known.size() == 2 &&
                             known.count(lan.address) && known.count(*lan.gateway);
    return status;
}

} // namespace

LanSweep::LanSweep(LanSweepOptions options, Callbacks callbacks)
    : options_(std::move(options)), callbacks_(std::move(callbacks)), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wake_ < 0) wakeErrno_ = errno;
}

LanSweep::~LanSweep() {
    if (wake_ >= 0) ::close(wake_);
}

void LanSweep::stop() {
    stopping_.store(true);
    const std::uint64_t one = 1;
    if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
}

void LanSweep::fail(const Error& error) {
    if (stopping_.load()) return;
    // The refusal of a network that is not a local one is a console line of its own.
    console::print(error.is(LanScanReason::notLocalNetwork)
                       ? notLocalNetworkConsoleLine()
                       : QStringLiteral("LAN scan failed: ") + error.description());
    callbacks_.failed(error);
}

void LanSweep::run() {
    if (wake_ < 0) return fail(lanSocketError("cannot make an event descriptor", wakeErrno_));

    // Nothing below this point opens a socket that reaches the network unless the interface
    // is on a private network.
    auto resolved = LanInterface::resolve(options_.interfaceName);
    if (!resolved) return fail(resolved.error());
    const LanInterface lan = *resolved;
    if (stopping_.load()) return;

    double now = steadyNow();
    std::unique_ptr<HostProber> prober;
    LanSweepStatus status;
    if (options_.useRawSockets && lan.hasMac) {
        auto arp = ArpProber::open(lan, now, options_.budget);
        if (arp) {
            prober = std::move(*arp);
        } else {
            const Error& error = arp.error();
            if (!error.is(LanScanReason::permission) && error.number != EAFNOSUPPORT && error.number != EPROTONOSUPPORT)
                return fail(error);
        }
        // Without CAP_NET_RAW of its own the app has the network helper, which holds it, ask.
        if (!arp && arp.error().is(LanScanReason::permission)) {
            const QString helper =
                options_.arpHelper.value_or(paths::helperProgram(QString::fromLatin1(arphelper::programName)));
            if (!helper.isEmpty()) {
                auto started = ArpHelperProber::start(lan, helper, options_.budget, wake_);
                if (started) prober = std::move(*started);
            }
            if (stopping_.load()) return;
            // The unprivileged way still finds hosts, only not always all of them.
            if (!prober) {
                status.unprivileged = true;
                status.arpHelper = helper;
            }
            now = steadyNow();
        }
    }
    if (!prober) {
        auto neighbours = NeighbourProber::open(lan, now, options_.budget);
        if (!neighbours) return fail(neighbours.error());
        prober = std::move(*neighbours);
    }

    std::unique_ptr<NameResolver> resolver;
    if (options_.lookUpNames) {
        NameResolver::Settings settings;
        settings.nameServers = NameResolver::nameServersFrom(options_.resolvConf);
        settings.localAddress = lan.address;
        settings.interfaceIndex = lan.index;
        const std::uint32_t network = lan.address & lan.netmask;
        settings.subnetFirst = network;
        settings.subnetLast = network | ~lan.netmask;
        settings.timeout = options_.nameTimeout;
        // Names are a bonus: the sweep goes on without them when the sockets are refused.
        if (auto opened = NameResolver::open(settings)) resolver = std::move(*opened);
    }

    const QString mask = ipv4::toString(lan.netmask);
    std::unordered_map<std::uint32_t, KnownHost> known;
    auto report = [&](std::uint32_t address, const std::optional<QString>& name) {
        const KnownHost& host = known[address];
        LanHost record;
        record.ip = ipv4::toString(address);
        record.mask = mask;
        if (host.hasMac) {
            record.mac = macText(host.mac);
            record.brand = MakerRegistry::shared().makerOf(host.mac);
        }
        record.name = name;
        record.isLocalDevice = host.local;
        record.isGateway = lan.gateway == address;
        if (!stopping_.load()) callbacks_.hostFound(record);
    };
    auto admit = [&](std::uint32_t address, const KnownHost& host) {
        if (!known.emplace(address, host).second) return;
        if (resolver)
            resolver->resolve(address, now);
        else
            report(address, std::nullopt);
    };

    admit(lan.address, KnownHost{lan.mac, lan.hasMac, true});

    std::vector<HostProber::Found> found;
    std::vector<pollfd> fds;
    while (!stopping_.load()) {
        now = steadyNow();
        if (const Status sent = prober->sendDue(now); !sent) return fail(sent.error());
        if (resolver) resolver->sendDue(now);

        found.clear();
        prober->readAnswers(now, found);
        for (const auto& host : found)
            admit(host.address, KnownHost{host.mac, true, false});
        if (resolver) {
            resolver->readAnswers();
            for (const auto& [address, name] : resolver->takeFinished(now))
                report(address, name);
        }
        if (prober->finished(now) && (!resolver || resolver->idle())) {
            if (!stopping_.load()) callbacks_.finished(statusOf(lan, known, status));
            return;
        }

        double next = prober->nextDue();
        if (resolver) next = std::min(next, resolver->nextDue());
        const double wait = std::clamp(next - steadyNow(), 0.0, 1.0);
        fds.clear();
        fds.push_back({wake_, POLLIN, 0});
        for (int fd : prober->sockets())
            fds.push_back({fd, POLLIN, 0});
        if (resolver)
            for (int fd : resolver->sockets())
                fds.push_back({fd, POLLIN, 0});
        const timespec timeout{time_t(wait), long(std::fmod(wait, 1.0) * 1e9)};
        ::ppoll(fds.data(), nfds_t(fds.size()), &timeout, nullptr);
    }
}

} // namespace lumivex
