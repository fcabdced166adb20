#pragma once

#include "HostProber.h"
#include "LanInterface.h"

#include <sys/types.h>

#include <memory>
#include <string>

namespace lumivex {

// ARP requests without privilege of our own: the network helper program (lumivex-arp-probe,
// the one file that holds CAP_NET_RAW) asks the addresses and writes each host that answers
// as a line, and this prober reads them. The helper checks the request itself: it sweeps only
// a private subnet that is configured on the interface, at most a /20.
//
// The helper gets no environment and no file descriptors but its pipes. It ends when it has
// swept the range, when its standard input closes, and when this object goes (killed and
// reaped, so that no request of it leaves after that).
class ArpHelperProber final : public HostProber {
  public:
    // Starts `program` for the interface's swept range and waits until it has its socket, at
    // most `startTimeout` seconds, and no longer than until `wakeFd` (the sweep's stop) turns
    // readable. When it could not be started, the error tells why: helperMissing (no program
    // to run at that path), permission (it runs, but without CAP_NET_RAW), helperRefused (it
    // refused the request), socketError (anything else: it stopped, said something
    // unexpected, took too long, or the sweep was stopped meanwhile).
    static Result<std::unique_ptr<ArpHelperProber>> start(const LanInterface& lan, const QString& program,
                                                          double budget, int wakeFd, double startTimeout = 2.0);
    ~ArpHelperProber() override;

    std::vector<int> sockets() const override;
    // The helper does the sending; this reports a helper that ended without finishing.
    Status sendDue(double now) override;
    void readAnswers(double now, std::vector<Found>& found) override;
    double nextDue() const override;
    bool finished(double now) const override;

    // How the helper is run for `lan`: its arguments after the program's name.
    static std::vector<std::string> argumentsFor(const LanInterface& lan, double budget);

  private:
    ArpHelperProber(const LanInterface& lan, pid_t pid, int input, int output);
    // Reads what the helper wrote; false at the end of its output.
    bool readOutput();
    // Takes each complete line from the buffer.
    void takeLines(std::vector<Found>* found);
    void reap();

    LanInterface lan_;
    pid_t pid_;
    int input_;  // the helper's standard input: closing it tells the helper to end
    int output_; // the helper's standard output
    std::string buffer_;
    bool ready_ = false;
    bool sawEnd_ = false;
    bool ended_ = false;
    int exitStatus_ = -1;
    double deadline_ = 0;
    QString failure_; // for developers: what went wrong with the helper
};

} // namespace lumivex
