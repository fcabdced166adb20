#include "ArpHelperProber.h"

#include "ArpHelperProtocol.h"
#include "Ipv4.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace lumivex {

namespace {

// No line of the helper is longer; a longer one means it is not the helper.
constexpr std::size_t longestLine = 64;

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void close() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
        read = write = -1;
    }
};

std::optional<HostProber::Found> parseHost(const std::string& line) {
    char address[16] = {};
    unsigned int mac[6] = {};
    char extra = 0;
    if (std::sscanf(line.c_str(), "host %15s %2x:%2x:%2x:%2x:%2x:%2x%c", address, &mac[0], &mac[1], &mac[2], &mac[3],
                    &mac[4], &mac[5], &extra) != 7)
        return std::nullopt;
    in_addr parsed{};
    if (::inet_pton(AF_INET, address, &parsed) != 1) return std::nullopt;
    HostProber::Found found;
    found.address = ntohl(parsed.s_addr);
    for (int i = 0; i < 6; ++i)
        found.mac[std::size_t(i)] = std::uint8_t(mac[i]);
    return found;
}

Error helperError(LanScanReason reason, const QString& detail) {
    return Error::make(reason, QStringLiteral("The network helper could not sweep the network."), detail);
}

} // namespace

std::vector<std::string> ArpHelperProber::argumentsFor(const LanInterface& lan, double budget) {
    const std::uint32_t network = lan.address & ipv4::maskOfPrefix(lan.sweptPrefix);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", budget);
    return {lan.name.toStdString(),
            (ipv4::toString(network) + QStringLiteral("/%1").arg(lan.sweptPrefix)).toStdString(), seconds};
}

Result<std::unique_ptr<ArpHelperProber>> ArpHelperProber::start(const LanInterface& lan, const QString& program,
                                                                double budget, int wakeFd, double startTimeout) {
    Pipe input, output;
    if (!input.open() || !output.open()) {
        const int e = errno;
        input.close();
        output.close();
        return lanSocketError("cannot make the network helper's pipes", e);
    }
    const std::string path = program.toStdString();
    std::vector<std::string> arguments = argumentsFor(lan, budget);
    arguments.insert(arguments.begin(), path);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    char* noEnvironment[] = {nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The helper starts with every signal at its default and none blocked, whatever the
    // thread that starts it has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int number : {SIGPIPE, SIGALRM, SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&defaults, number);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), noEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(input.read);
    ::close(output.write);
    if (spawned != 0) {
        ::close(input.write);
        ::close(output.read);
        const bool missing = spawned == ENOENT || spawned == EACCES || spawned == ENOEXEC || spawned == ENOTDIR;
        return helperError(
            missing ? LanScanReason::helperMissing : LanScanReason::socketError,
            QStringLiteral("cannot run %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(spawned))));
    }
    ::fcntl(output.read, F_SETFL, ::fcntl(output.read, F_GETFL) | O_NONBLOCK);
    auto prober = std::unique_ptr<ArpHelperProber>(new ArpHelperProber(lan, pid, input.write, output.read));
    // The helper ends itself after its budget; one that does not is given up a little later.
    prober->deadline_ = steadyNow() + startTimeout + budget + 2.0;

    // Until "ready": the helper has opened its socket and dropped its privilege.
    const double deadline = steadyNow() + startTimeout;
    while (!prober->ready_) {
        // What it wrote before it ended counts: a quick helper may be done before it is read.
        const bool open = prober->readOutput();
        prober->takeLines(nullptr);
        if (prober->ready_ || !prober->failure_.isEmpty() || !open) break;
        const double left = deadline - steadyNow();
        if (left <= 0) break;
        pollfd fds[2] = {{prober->output_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        ::poll(fds, wakeFd >= 0 ? 2 : 1, int(std::ceil(left * 1000)));
        if (fds[1].revents & POLLIN)
            return helperError(LanScanReason::socketError, QStringLiteral("the sweep was stopped"));
    }
    if (prober->ready_ && prober->failure_.isEmpty()) return prober;
    // Too slow or garbled: killed by the destructor.
    if (!prober->ended_)
        return helperError(LanScanReason::socketError, prober->failure_.isEmpty()
                                                           ? QStringLiteral("the network helper did not start in time")
                                                           : prober->failure_);
    prober->reap();
    const int status = prober->exitStatus_;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const QString detail = WIFEXITED(status)
                               ? QStringLiteral("the network helper ended with exit code %1").arg(code)
                               : QStringLiteral("the network helper was ended by signal %1").arg(WTERMSIG(status));
    switch (code) {
    case arphelper::noPermission:
        return helperError(LanScanReason::permission, detail);
    case arphelper::refused:
        return helperError(LanScanReason::helperRefused, detail);
    default:
        return helperError(LanScanReason::socketError, detail);
    }
}

ArpHelperProber::ArpHelperProber(const LanInterface& lan, pid_t pid, int input, int output)
    : lan_(lan), pid_(pid), input_(input), output_(output) {}

ArpHelperProber::~ArpHelperProber() {
    ::close(input_);
    ::close(output_);
    if (pid_ > 0) {
        // Ended now, not after its budget: nothing of this sweep may leave once it is over.
        ::kill(pid_, SIGKILL);
        reap();
    }
}

void ArpHelperProber::reap() {
    if (pid_ <= 0) return;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exitStatus_ = status;
    pid_ = -1;
}

std::vector<int> ArpHelperProber::sockets() const {
    return {output_};
}

bool ArpHelperProber::readOutput() {
    if (ended_) return false;
    char chunk[4096];
    while (true) {
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        ended_ = true; // the end of its output, or a broken pipe
        return false;
    }
}

void ArpHelperProber::takeLines(std::vector<Found>* found) {
    std::size_t start = 0;
    // Before the sweep reads hosts, only as far as "ready".
    while (failure_.isEmpty() && (found || !ready_)) {
        const std::size_t newline = buffer_.find('\n', start);
        if (newline == std::string::npos) {
            if (buffer_.size() - start > longestLine)
                failure_ = QStringLiteral("the network helper wrote a garbled line");
            break;
        }
        const std::string line = buffer_.substr(start, newline - start);
        start = newline + 1;
        if (!ready_) {
            if (line == "ready")
                ready_ = true;
            else
                failure_ = QStringLiteral("the network helper did not start as expected");
        } else if (line == "end") {
            sawEnd_ = true;
        } else if (const auto host = parseHost(line); host && !sawEnd_) {
            // The helper reports only hosts of the range; what it says is checked all the same.
            if (found && lan_.inRange(host->address) && host->address != lan_.address && isHostMac(host->mac))
                found->push_back(*host);
        } else {
            failure_ = QStringLiteral("the network helper wrote a garbled line");
        }
    }
    buffer_.erase(0, start);
}

Status ArpHelperProber::sendDue(double now) {
    const auto stopped = [](const QString& detail) {
        return Error::make(LanScanReason::socketError, QStringLiteral("The network sweep stopped."), detail);
    };
    if (!failure_.isEmpty()) return stopped(failure_);
    if (!ended_ && now > deadline_) return stopped(QStringLiteral("the network helper did not end in time"));
    // Ended without its last line, once every line it wrote has been read.
    if (ended_ && !sawEnd_ && buffer_.find('\n') == std::string::npos) {
        reap();
        if (WIFSIGNALED(exitStatus_))
            return stopped(QStringLiteral("the network helper was ended by signal %1").arg(WTERMSIG(exitStatus_)));
        return stopped(QStringLiteral("the network helper stopped (exit code %1)").arg(WEXITSTATUS(exitStatus_)));
    }
    return {};
}

void ArpHelperProber::readAnswers(double, std::vector<Found>& found) {
    readOutput();
    takeLines(&found);
    if (ended_ && sawEnd_) reap();
}

double ArpHelperProber::nextDue() const {
    // The helper keeps its own time; the sweep wakes when it writes.
    return std::numeric_limits<double>::infinity();
}

bool ArpHelperProber::finished(double) const {
    return ended_ && sawEnd_ && failure_.isEmpty();
}

} // namespace lumivex
