#include "CameraProbe.h"

#include "MdnsServiceQuery.h"
#include "RtspOptions.h"
#include "SsdpSearch.h"
#include "WsDiscovery.h"

#include "CameraEvidenceReason.h"
#include "Platform/Lan/Ipv4.h"
#include "Platform/Lan/LanScanReason.h"

#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace lumivex {

namespace {

constexpr std::uint16_t mdnsPort = 5353;
constexpr std::uint32_t mdnsGroup = 0xe00000fbu;  // 224.0.0.251
constexpr std::uint32_t ssdpGroup = 0xeffffffau;  // 239.255.255.250, also WS-Discovery's
constexpr std::size_t mostFactsHeardPerHost = 32; // a chatty device cannot grow the table
constexpr qsizetype mostAnswerBytes = 64;         // enough to tell RTSP from anything else

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sockaddr_in endpoint(std::uint32_t address, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

// A socket whose packets leave from this machine's address on the swept interface.
int boundSocket(int type, std::uint32_t localAddress) {
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in local = endpoint(localAddress, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A UDP socket for one group query: out through the swept interface only, not looped back,
// and (but for mDNS, whose group is never routed and whose queries carry 255) no further
// than the link.
int groupSocket(const LanInterface& lan, int ttl) {
    const int fd = boundSocket(SOCK_DGRAM, lan.address);
    if (fd < 0) return -1;
    ip_mreqn group{};
    group.imr_ifindex = lan.index;
    group.imr_address.s_addr = htonl(lan.address);
    const int off = 0;
    if (::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &group, sizeof group) != 0 ||
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0 ||
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &off, sizeof off) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendTo(int fd, const QByteArray& data, std::uint32_t address, std::uint16_t port) {
    if (fd < 0) return;
    const sockaddr_in to = endpoint(address, port);
    (void)::sendto(fd, data.constData(), size_t(data.size()), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Each connection holds a descriptor: keep well inside the process's limit.
std::size_t connectionsTheProcessAllows(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    const auto spare = limit.rlim_cur > 128 ? std::size_t(limit.rlim_cur - 128) / 2 : 8;
    return std::max<std::size_t>(8, std::min(wanted, spare));
}

} // namespace

CameraProbe::CameraProbe(Settings settings, Callbacks callbacks)
    : settings_(std::move(settings)), callbacks_(std::move(callbacks)), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      messageId_(QStringLiteral("uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

CameraProbe::~CameraProbe() {
    for (Connection& c : active_)
        closeFd(c.fd);
    closeDiscovery();
    closeFd(wake_);
}

void CameraProbe::wake() {
    const std::uint64_t one = 1;
    if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
}

void CameraProbe::add(std::uint32_t address) {
    {
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back(address);
    }
    wake();
}

void CameraProbe::stop() {
    stopping_.store(true);
    wake();
}

bool CameraProbe::isRtspPort(std::uint16_t port) const {
    return std::find(settings_.rtspPorts.begin(), settings_.rtspPorts.end(), port) != settings_.rtspPorts.end();
}

void CameraProbe::takeNewHosts() {
    std::vector<std::uint32_t> fresh;
    {
        std::lock_guard lock(inboxMutex_);
        fresh.swap(inbox_);
    }
    for (std::uint32_t address : fresh) {
        if (failure_) {
            callbacks_.refused(address, *failure_);
        } else if (!lan_->inRange(address) || address == lan_->address) {
            callbacks_.refused(
                address,
                Error::make(
                    CameraEvidenceReason::notOnSubnet,
                    QStringLiteral("This host is not on the local network that was swept."),
                    QStringLiteral("%1 is not in the swept range of %2").arg(ipv4::toString(address), lan_->name)));
        } else if (hosts_.emplace(address, Host{settings_.ports.size(), {}}).second) {
            for (std::uint16_t port : settings_.ports)
                waiting_.push_back(Connection{address, port});
        }
    }
}

void CameraProbe::dropFinished() {
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const Connection& c) { return c.fd < 0; }),
                  active_.end());
}

void CameraProbe::startConnections(double now) {
    auto live =
        std::size_t(std::count_if(active_.begin(), active_.end(), [](const Connection& c) { return c.fd >= 0; }));
    while (!waiting_.empty() && live < mostConnections_) {
        active_.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
        start(active_.back(), now);
        if (active_.back().fd >= 0) ++live;
    }
}

void CameraProbe::start(Connection& connection, double now) {
    connection.fd = boundSocket(SOCK_STREAM, lan_->address);
    if (connection.fd < 0) return finish(connection, std::nullopt);
    const sockaddr_in to = endpoint(connection.address, connection.port);
    connection.deadline = now + settings_.options.connectTimeout;
    if (::connect(connection.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
        return progress(connection, POLLOUT, now);
    if (errno != EINPROGRESS) finish(connection, std::nullopt); // refused, unreachable
}

void CameraProbe::progress(Connection& connection, short events, double now) {
    if (!connection.asking) {
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return finish(connection, std::nullopt);
        if (!(events & POLLOUT)) return;
        if (!isRtspPort(connection.port)) return finish(connection, CameraFactKind::openPort);
        const QByteArray request = RtspOptions::request(connection.address, connection.port, settings_.userAgent);
        if (::send(connection.fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            return finish(connection, CameraFactKind::openPort);
        connection.asking = true;
        connection.deadline = now + settings_.options.answerTimeout;
        return;
    }
    char buffer[mostAnswerBytes];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return finish(connection, CameraFactKind::openPort); // closed without a word
    connection.received.append(buffer, qsizetype(n));
    switch (RtspOptions::judge(connection.received.left(mostAnswerBytes))) {
    case RtspOptions::Answer::rtsp:
        return finish(connection, CameraFactKind::rtsp);
    case RtspOptions::Answer::other:
        return finish(connection, CameraFactKind::openPort);
    case RtspOptions::Answer::incomplete:
        return;
    }
}

void CameraProbe::finish(Connection& connection, std::optional<CameraFactKind> fact) {
    closeFd(connection.fd);
    connection.deadline = -1; // done: removed from the active list after this pass
    const auto host = hosts_.find(connection.address);
    if (host == hosts_.end()) return;
    if (fact) host->second.evidence.add(*fact, QString::number(connection.port));
    --host->second.unfinished;
}

void CameraProbe::expire(double now) {
    for (Connection& c : active_)
        if (c.deadline >= 0 && now >= c.deadline)
            // An RTSP port that keeps silent is still an open port.
            finish(c, c.asking ? std::optional(CameraFactKind::openPort) : std::nullopt);
}

void CameraProbe::openDiscovery(double now) {
    discoveryOpen_ = true;
    discoveryEnd_ = now + settings_.options.discoveryWindow;
    if (!settings_.mdnsServices.empty()) {
        mdns_ = groupSocket(*lan_, 255);
        sendTo(mdns_, MdnsServiceQuery::query(settings_.mdnsServices), mdnsGroup, mdnsPort);
    }
    onvif_ = groupSocket(*lan_, 1);
    sendTo(onvif_, WsDiscovery::probe(messageId_), ssdpGroup, WsDiscovery::port);
    ssdp_ = groupSocket(*lan_, 1);
    sendTo(ssdp_, SsdpSearch::request(settings_.userAgent), ssdpGroup, SsdpSearch::port);
}

void CameraProbe::closeDiscovery() {
    discoveryOpen_ = false;
    closeFd(mdns_);
    closeFd(onvif_);
    closeFd(ssdp_);
}

void CameraProbe::readDiscovery(int fd) {
    char buffer[9000];
    while (true) {
        sockaddr_in source{};
        socklen_t length = sizeof source;
        const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &length);
        if (n < 0) return;
        const std::uint32_t from = ntohl(source.sin_addr.s_addr);
        // A device speaks for itself only, and only devices of the swept range count.
        if (!lan_->inRange(from) || from == lan_->address) continue;
        const QByteArray answer(buffer, qsizetype(n));
        CameraEvidence heard;
        if (fd == mdns_) {
            if (ntohs(source.sin_port) != mdnsPort) continue;
            for (const QString& service : MdnsServiceQuery::offered(answer, settings_.mdnsServices))
                heard.add(CameraFactKind::mdns, service);
        } else if (fd == onvif_) {
            if (WsDiscovery::isOnvifMatch(answer, messageId_)) heard.add(CameraFactKind::onvif);
        } else if (auto type = SsdpSearch::deviceType(answer)) {
            heard.add(CameraFactKind::upnp, *type);
        }
        CameraEvidence& known = heard_[from];
        for (const CameraFact& fact : heard.facts)
            if (known.facts.size() < mostFactsHeardPerHost) known.add(fact.kind, fact.value);
    }
}

void CameraProbe::reportFinishedHosts() {
    if (discoveryOpen_) return; // every host waits for the group answers
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        if (it->second.unfinished > 0) {
            ++it;
            continue;
        }
        CameraEvidence evidence = std::move(it->second.evidence);
        if (const auto heard = heard_.find(it->first); heard != heard_.end()) evidence.add(heard->second);
        const std::uint32_t address = it->first;
        it = hosts_.erase(it);
        if (!stopping_.load()) callbacks_.examined(address, evidence);
    }
}

void CameraProbe::run() {
    if (wake_ < 0) {
        failure_ = Error::make(
            LanScanReason::socketError, QStringLiteral("The camera probes could not start."),
            QStringLiteral("cannot make an event descriptor: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    } else {
        // The same interface as the sweep's, refused the same way when it is not on a private network.
        auto resolved = LanInterface::resolve(settings_.options.interfaceName);
        if (resolved)
            lan_ = *resolved;
        else
            failure_ = resolved.error();
    }
    double now = steadyNow();
    if (lan_) {
        mostConnections_ = connectionsTheProcessAllows(settings_.mostConnections);
        openDiscovery(now);
    }

    std::vector<pollfd> fds;
    while (!stopping_.load()) {
        now = steadyNow();
        takeNewHosts();
        if (lan_) {
            expire(now);
            startConnections(now);
            dropFinished();
            if (discoveryOpen_ && now >= discoveryEnd_) closeDiscovery();
            reportFinishedHosts();
        }

        // The wake-up descriptor, the group sockets still open, then one entry per connection.
        fds.clear();
        fds.push_back({wake_, POLLIN, 0});
        for (int fd : {mdns_, onvif_, ssdp_})
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        const std::size_t firstConnection = fds.size();
        double next = discoveryOpen_ ? discoveryEnd_ : std::numeric_limits<double>::infinity();
        for (const Connection& c : active_) {
            fds.push_back({c.fd, short(c.asking ? POLLIN : POLLOUT), 0});
            next = std::min(next, c.deadline);
        }
        const double wait = std::isinf(next) ? -1 : std::clamp(next - steadyNow(), 0.0, 5.0);
        const timespec timeout{time_t(wait), long(std::fmod(std::max(wait, 0.0), 1.0) * 1e9)};
        if (::ppoll(fds.data(), nfds_t(fds.size()), wait < 0 ? nullptr : &timeout, nullptr) < 0 && errno != EINTR)
            break;
        if (stopping_.load()) break;

        now = steadyNow();
        std::uint64_t count = 0;
        if (fds[0].revents) (void)!::read(wake_, &count, sizeof count);
        for (std::size_t i = 1; i < firstConnection; ++i)
            if (fds[i].revents & POLLIN) readDiscovery(fds[i].fd);
        for (std::size_t i = firstConnection; i < fds.size(); ++i)
            if (fds[i].revents) progress(active_[i - firstConnection], fds[i].revents, now);
    }
}

} // namespace lumivex
