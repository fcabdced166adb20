// lumivex-arp-probe: the network helper, the one program of Lumivex that holds a privilege
// (CAP_NET_RAW, in its permitted set only, given by the package). It does one job: ask the
// addresses of one private subnet of one interface with ARP requests and write the hosts that
// answer as lines (Platform/Lan/ArpHelperProtocol.h). Everything it asks is checked first
// (ArpProbeRequest.h). It reads no file and takes nothing from the environment, raises the
// capability only to open its socket and then gives up every capability for good, ends after
// its run time, and ends when its parent goes.
#include "ArpProbeRequest.h"

#include "Platform/Lan/ArpHelperProtocol.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace lumivex;

bool capabilities(bool get, __user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(get ? SYS_capget : SYS_capset, &header, data) == 0;
}

// CAP_NET_RAW from the permitted set into the effective one, when the file gave it.
void raiseRawSockets() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(true, data)) return;
    data[0].effective |= data[0].permitted & (1u << CAP_NET_RAW);
    capabilities(false, data);
}

// Every capability out of every set; true when none is left.
bool dropAllCapabilities() {
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_data_struct data[2]{};
    if (!capabilities(false, data)) return false;
    __user_cap_data_struct left[2]{};
    if (!capabilities(true, left)) return false;
    for (const auto& set : left)
        if (set.effective || set.permitted || set.inheritable) return false;
    return true;
}

[[noreturn]] void quit(int code, const std::string& why) {
    const std::string line = std::string(arphelper::programName) + ": " + why + "\n";
    (void)!::write(2, line.data(), line.size());
    ::_exit(code);
}

void writeLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(arphelper::failed); // nobody reads any more
        done += std::size_t(n);
    }
}

std::string hostLine(const ArpExchange::Answer& host) {
    char address[INET_ADDRSTRLEN] = {};
    const in_addr a{htonl(host.address)};
    ::inet_ntop(AF_INET, &a, address, sizeof address);
    char line[64];
    std::snprintf(line, sizeof line, "host %s %02x:%02x:%02x:%02x:%02x:%02x", address, host.mac[0], host.mac[1],
                  host.mac[2], host.mac[3], host.mac[4], host.mac[5]);
    return line;
}

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The parent holds the other end of standard input: when that closes, the parent has gone
// (or wants the sweep to end).
bool parentGone(short revents) {
    if (revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    if (revents & POLLIN) {
        char ignored[256];
        const ssize_t n = ::read(0, ignored, sizeof ignored);
        return n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Ends with the thread that started it, and gains nothing through exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    ::clearenv();
    // Descriptors 0, 1 and 2 must be open, or the socket could become one of them; any other
    // inherited descriptor is closed.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ::_exit(arphelper::failed);
    ::close_range(3, ~0u, 0);

    std::string why;
    const auto request = arpprobe::ArpProbeRequest::parse(argc, argv, &why);
    if (!request) quit(arphelper::refused, why);
    // The run time bounds the sweep; the alarm bounds the process, whatever happens in it.
    ::alarm(unsigned(std::ceil(request->budget)) + 2);

    const auto link = request->check(&why);
    if (!link) quit(arphelper::refused, why);
    // A parent that went before the death signal was armed: its end of standard input is closed.
    pollfd input{0, POLLIN, 0};
    if (::poll(&input, 1, 0) > 0 && parentGone(input.revents)) ::_exit(arphelper::failed);

    raiseRawSockets();
    int error = 0;
    const auto exchange = ArpExchange::open(*link, steadyNow(), request->budget, &error);
    if (!dropAllCapabilities()) quit(arphelper::failed, "cannot give up its capabilities");
    if (!exchange) {
        if (error == EPERM || error == EACCES)
            quit(arphelper::noPermission, "no permission to send ARP requests (it needs cap_net_raw+p)");
        quit(arphelper::failed, std::string("cannot open the ARP socket: ") + std::strerror(error));
    }
    writeLine("ready");

    std::vector<bool> reported(link->range.count(), false);
    std::vector<ArpExchange::Answer> answers;
    while (true) {
        double now = steadyNow();
        if (const int e = exchange->sendDue(now))
            quit(arphelper::failed, std::string("ARP request failed: ") + std::strerror(e));
        answers.clear();
        exchange->readAnswers(now, answers);
        for (const auto& host : answers) {
            const std::size_t offset = host.address - link->range.first;
            if (reported[offset]) continue;
            reported[offset] = true;
            writeLine(hostLine(host));
        }
        now = steadyNow();
        if (exchange->finished(now)) break;
        const double wait = std::clamp(exchange->nextDue() - now, 0.0, 1.0);
        pollfd fds[2] = {{exchange->socket(), POLLIN, 0}, {0, POLLIN, 0}};
        const timespec timeout{time_t(wait), long(std::fmod(wait, 1.0) * 1e9)};
        if (::ppoll(fds, 2, &timeout, nullptr) > 0 && parentGone(fds[1].revents)) ::_exit(arphelper::failed);
    }
    writeLine("end");
    return arphelper::done;
}
