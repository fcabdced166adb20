#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace lumivex::testing {

// A throw-away LAN of network namespaces on a bridge (built by netns/testnet.sh), removed
// again when the object goes. Needs root.
class TestLan {
  public:
    struct Machine {
        QString role;    // "router", "scanner" or "host"
        QString address; // "192.168.77.10/24"
        QString mac;
        QString dns, mdns, netbios; // names the network gives away for it
        bool arpNoise = false;
        QString mdnsSpoof;     // answers reverse mDNS questions for every address with this name
        bool isolated = false; // reaches the router only (client isolation)
        QString tbf;           // the link toward it shaped: "RATE:LIMIT[:BURST]", as "16kbit:240"
        // Services it offers, as a camera or another device would:
        QString tcp;              // ports that accept connections: "80,8000"
        QString rtsp;             // ports that answer RTSP OPTIONS: "554"
        bool onvif = false;       // answers ONVIF WS-Discovery probes
        QStringList mdnsServices; // answered mDNS services, TXT strings after ";": "_hap._tcp;ci=17"
        QString upnp;             // its UPnP device type, answered to SSDP searches
        bool mute = false;        // answers ARP and nothing else, as behind a firewall that drops
    };

    explicit TestLan(const std::vector<Machine>& machines);
    ~TestLan();
    TestLan(const TestLan&) = delete;
    TestLan& operator=(const TestLan&) = delete;

    bool isUp() const { return up_; }
    QString error() const { return error_; }
    QString scannerNamespace() const { return prefix_ + QStringLiteral("-s"); }
    QString resolvConf() const { return stateDir_ + QStringLiteral("/resolv.conf"); }
    // Packets the scanner's interface has sent so far.
    std::optional<qulonglong> scannerSentPackets() const;
    void forgetNeighbours() const;

    // Why a namespace test cannot run here, or empty.
    static QString unavailableReason();

  private:
    QString prefix_;
    QString stateDir_;
    QTemporaryDir temp_;
    bool up_ = false;
    QString error_;
};

// Moves the calling thread into a named network namespace for its lifetime. Threads it
// starts meanwhile (the scanner's worker) are born there.
class InNamespace {
  public:
    explicit InNamespace(const QString& name);
    ~InNamespace();
    // True only when the thread is in the named namespace and not in the machine's own.
    bool entered() const { return entered_; }

  private:
    int original_ = -1;
    bool entered_ = false;
};

// Takes CAP_NET_RAW out of the calling thread's effective set for its lifetime, so threads
// started meanwhile cannot open packet sockets; the permitted set keeps it for later.
class WithoutRawSockets {
  public:
    WithoutRawSockets();
    ~WithoutRawSockets();
    bool dropped() const { return dropped_; }

  private:
    bool dropped_ = false;
};

} // namespace lumivex::testing
