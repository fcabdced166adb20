#pragma once

// Wall and CPU time for benchmarks, and the same benchmark run again on one core.
//
// A figure measured on a busy machine with two cores says little by itself: CPU time (all
// threads of the process, user and system) shows the work done, whatever the scheduler did
// meanwhile, and a run pinned to one core shows what happens when the threads of a
// hand-over cannot run side by side (as on a loaded machine or a small device).

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace lumivex::bench {

// User and system time of every thread of this process so far, in seconds.
inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall and process CPU time since it was made (or restarted).
class Stopwatch {
  public:
    Stopwatch() { restart(); }
    void restart() {
        wallStart_ = std::chrono::steady_clock::now();
        cpuStart_ = processCpuSeconds();
    }
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    }
    double cpuSeconds() const { return processCpuSeconds() - cpuStart_; }

  private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_ = 0;
};

// The number of cores this process may run on.
inline int allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

// Call first thing in main. With "--pinned" among the arguments (which it removes), binds
// the process to core 0, like `taskset -c 0`, before any thread exists, so that every
// thread made later is bound too; returns whether it did.
inline bool pinIfAsked(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pinned") != 0) continue;
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(0, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
        return true;
    }
    return false;
}

// Runs this program again with the same arguments and "--pinned", and returns its exit
// status (-1 when it could not be started). Its output goes where ours goes.
inline int runPinnedCopy(int argc, char** argv) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<std::string> args(argv, argv + argc);
    args.emplace_back("--pinned");
    std::vector<char*> raw;
    for (auto& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, raw.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace lumivex::bench
