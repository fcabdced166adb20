#pragma once

// Timing for the camera benchmarks: wall time of each run (median and best) and the CPU
// time the calling thread spent per run, so that a busy machine shows up as a gap between
// the two rather than as a slower library.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <time.h>

namespace lumivex::bench {

struct Timing {
    double median = 0; // wall, ms
    double best = 0;   // wall, ms
    double cpu = 0;    // this thread's CPU time per run, ms
};

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Runs `work(i)` ten times to warm caches and lazy tables, then `iterations` times timed.
template <typename Work> Timing measure(int iterations, Work&& work) {
    for (int i = 0; i < 10; ++i)
        work(i);
    std::vector<double> ms;
    ms.reserve(std::size_t(iterations));
    const double cpu0 = threadCpuMs();
    for (int i = 0; i < iterations; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work(i);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double cpu = (threadCpuMs() - cpu0) / iterations;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), cpu};
}

// "median / best / cpu" in a fixed-width cell.
inline const char* format(const Timing& t, char (&buffer)[64]) {
    std::snprintf(buffer, sizeof buffer, "%.3f / %.3f / %.3f", t.median, t.best, t.cpu);
    return buffer;
}

} // namespace lumivex::bench
