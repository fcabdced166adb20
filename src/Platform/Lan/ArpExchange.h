#pragma once

#include "Ipv4Range.h"
#include "ProbeRounds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumivex {

// The ARP work of a sweep: a packet socket on one interface (opening it needs CAP_NET_RAW),
// requests to the addresses of one range in the rounds ProbeRounds plans, and the hosts that
// answer. Any ARP packet from inside the range counts. No Qt, so that the network helper
// program, the one file with the capability, runs exactly this code.
class ArpExchange {
  public:
    struct Link {
        int index = 0;             // of the interface
        std::uint32_t address = 0; // this machine's, the sender of every request
        std::array<std::uint8_t, 6> mac{};
        ipv4::Range range; // asked, this machine's address excepted
    };
    struct Answer {
        std::uint32_t address = 0;
        std::array<std::uint8_t, 6> mac{};
    };

    // nullptr with `errnoOut` set when the socket cannot be had.
    static std::unique_ptr<ArpExchange> open(const Link& link, double now, double budget, int* errnoOut);
    ~ArpExchange();
    ArpExchange(const ArpExchange&) = delete;
    ArpExchange& operator=(const ArpExchange&) = delete;

    int socket() const { return fd_; }
    // Sends the requests due at `now` (seconds on the steady clock): 0, or the errno that
    // ends the sweep. A full send queue is not an error; the rest goes on the next turn.
    int sendDue(double now);
    // Reads every pending packet; hosts of the range go to `found` (possibly repeated).
    void readAnswers(double now, std::vector<Answer>& found);
    double nextDue() const { return rounds_.nextDue(); }
    bool finished(double now) const { return rounds_.finished(now); }

  private:
    ArpExchange(const Link& link, int fd, double now, double budget);
    int send(std::uint32_t target);

    Link link_;
    int fd_;
    ProbeRounds rounds_;
};

} // namespace lumivex
