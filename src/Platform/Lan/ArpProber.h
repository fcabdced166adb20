#pragma once

#include "HostProber.h"
#include "LanInterface.h"

#include <memory>
#include <vector>

namespace lumivex {

// Asks every address of the range with an ARP request on a packet socket (needs CAP_NET_RAW),
// paced, then asks the silent ones once more. Any ARP packet from inside the range counts.
class ArpProber final : public HostProber {
  public:
    static constexpr double interval = 0.0005; // between two requests (2,000 a second, ~1 Mbit/s)
    static constexpr double retryDelay = 0.25; // after the first pass, before asking the silent again
    static constexpr double lateAnswers = 0.5; // after the last request

    // nullptr with `errnoOut` set when the socket cannot be had.
    static std::unique_ptr<ArpProber> open(const LanInterface& lan, double now, int* errnoOut);
    ~ArpProber() override;

    std::vector<int> sockets() const override { return {fd_}; }
    QString sendDue(double now) override;
    void readAnswers(std::vector<Found>& found) override;
    double nextDue() const override;
    bool finished(double now) const override;

  private:
    ArpProber(const LanInterface& lan, int fd, double now);
    bool send(std::uint32_t target, QString* error);

    LanInterface lan_;
    int fd_;
    std::vector<std::uint32_t> pending_; // addresses of the current pass
    std::size_t sent_ = 0;               // how many of pending_ went out
    int pass_ = 1;
    double passStart_;
    double lastSend_ = 0;
    std::vector<bool> answered_; // by offset from lan_.first
};

} // namespace lumivex
