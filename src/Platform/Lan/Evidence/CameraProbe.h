#pragma once

#include "CameraEvidence.h"
#include "CameraEvidenceOptions.h"

#include "Platform/Core/Result.h"
#include "Platform/Lan/LanInterface.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lumivex {

// The network side of the camera evidence, run on one worker thread: for every host handed
// to it, a TCP connect to each camera port (an RTSP OPTIONS where an RTSP port is open), and
// once for the whole network an ONVIF WS-Discovery probe, an mDNS service query and an SSDP
// search, whose answers count for the host they come from. Nothing blocks: one poll loop
// drives every socket, as the sweep's does.
//
// Safety: nothing is sent before the interface is known to be on a private network, and a
// host is probed only when it lies in the swept range of that network and is not this
// machine; the group queries leave with a TTL of 1 through that interface only. A host costs
// one connection attempt per port and one request per open RTSP port.
class CameraProbe {
  public:
    struct Settings {
        CameraEvidenceOptions options;
        std::vector<std::uint16_t> ports;
        std::vector<std::uint16_t> rtspPorts;
        std::vector<QString> mdnsServices;
        QString userAgent;
        std::size_t mostConnections = 256;
    };
    struct Callbacks {
        // Called from the worker thread, once per host handed to add(), with what was learnt...
        std::function<void(std::uint32_t address, const CameraEvidence& evidence)> examined;
        // ...or why it was not examined.
        std::function<void(std::uint32_t address, const Error& error)> refused;
    };

    CameraProbe(Settings settings, Callbacks callbacks);
    ~CameraProbe();
    CameraProbe(const CameraProbe&) = delete;
    CameraProbe& operator=(const CameraProbe&) = delete;

    // Any thread: examine this host (host-order IPv4 address) as soon as the loop runs.
    void add(std::uint32_t address);
    // Runs the loop on the calling thread until stop() is called.
    void run();
    // Any thread: run() returns promptly; nothing is sent or reported once it has returned.
    void stop();

  private:
    struct Connection {
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        int fd = -1;
        double deadline = 0;
        bool asking = false; // connected, RTSP request sent, waiting for the answer
        QByteArray received;
    };
    struct Host {
        std::size_t unfinished = 0; // connections not yet done
        CameraEvidence evidence;
    };

    void wake();
    void takeNewHosts();
    void dropFinished();
    void startConnections(double now);
    void start(Connection& connection, double now);
    void progress(Connection& connection, short events, double now);
    void finish(Connection& connection, std::optional<CameraFactKind> fact);
    void expire(double now);
    void openDiscovery(double now);
    void closeDiscovery();
    void readDiscovery(int fd);
    void reportFinishedHosts();
    bool isRtspPort(std::uint16_t port) const;

    Settings settings_;
    Callbacks callbacks_;
    std::atomic<bool> stopping_{false};
    int wake_ = -1;
    std::mutex inboxMutex_;
    std::vector<std::uint32_t> inbox_;

    // The worker's own state.
    std::optional<LanInterface> lan_;
    std::optional<Error> failure_; // the probes cannot run at all
    std::unordered_map<std::uint32_t, Host> hosts_;
    std::deque<Connection> waiting_;
    std::vector<Connection> active_;
    std::size_t mostConnections_ = 0;
    int mdns_ = -1, onvif_ = -1, ssdp_ = -1;
    bool discoveryOpen_ = false;
    double discoveryEnd_ = 0;
    QString messageId_;
    std::unordered_map<std::uint32_t, CameraEvidence> heard_; // group answers, by the address they came from
};

} // namespace lumivex
