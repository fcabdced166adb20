// Decoding throughput and peak heap of the Overpass decoder against nlohmann::json on the same
// generated answer, in the same run.
// Usage: overpass_decode_bench [--nodes N] [--rounds R] [--write FILE] [--input FILE] [--ours-only 1]
#include "Manager/Overpass/OverpassDecoder.h"
#include "OverpassAnswerGenerator.h"

#include <nlohmann/json.hpp>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The benchmark is single-threaded: plain counters keep the instrument out of the figures.
long long liveBytes = 0;
long long peakBytes = 0;

void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {

using namespace lumivex;
using Clock = std::chrono::steady_clock;

struct Figures {
    double bestCpuSeconds = 1e9; // this thread's CPU time: steadier on a shared machine
    double bestSeconds = 1e9;
    double medianSeconds = 0;
    long long peakHeapBytes = 0; // above what was live before the call
};

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Figures measure(int rounds, const std::function<void()>& run) {
    Figures figures;
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const long long before = liveBytes;
        peakBytes = before;
        const double cpuStart = threadCpuSeconds();
        const auto start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.bestCpuSeconds = std::min(figures.bestCpuSeconds, threadCpuSeconds() - cpuStart);
        times.push_back(seconds);
        figures.peakHeapBytes = std::max(figures.peakHeapBytes, peakBytes - before);
    }
    std::sort(times.begin(), times.end());
    figures.bestSeconds = times.front();
    figures.medianSeconds = times[times.size() / 2];
    return figures;
}

OverpassResponse fromNlohmann(const nlohmann::json& document) {
    OverpassResponse response;
    for (const auto& item : document.at("elements")) {
        OverpassElement element{item.at("id").get<std::int64_t>(), item.at("lat").get<double>(),
                                item.at("lon").get<double>(), std::nullopt};
        const auto tags = item.find("tags");
        if (tags != item.end() && !tags->is_null()) {
            OverpassTags::Builder builder;
            for (const auto& [key, value] : tags->items())
                builder.add(key, value.get_ref<const std::string&>());
            element.tags = builder.build();
        }
        response.elements.push_back(std::move(element));
    }
    return response;
}

long long vmHwmKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int nodes = 50000;
    int rounds = 15;
    std::string writePath, inputPath;
    bool oursOnly = false; // for profiling
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--nodes"))
            nodes = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--write"))
            writePath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--input"))
            inputPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--ours-only"))
            oursOnly = std::atoi(argv[i + 1]) != 0;
    }
    std::string input;
    if (!inputPath.empty()) {
        std::ifstream file(inputPath, std::ios::binary);
        std::stringstream buffer;
        buffer << file.rdbuf();
        input = buffer.str();
    } else {
        input = bench::generateOverpassAnswer(nodes);
    }
    if (!writePath.empty()) {
        std::ofstream(writePath, std::ios::binary) << input;
        std::printf("wrote %zu bytes to %s\n", input.size(), writePath.c_str());
        return 0;
    }
    const double megabytes = double(input.size()) / 1e6;
    std::printf("answer: %zu bytes (%.2f MB)\n", input.size(), megabytes);

    // Both decoders must read the same thing before their speeds mean anything.
    auto ours = OverpassDecoder::decode(input);
    if (!ours) {
        std::printf("decode failed: %s\n", ours.error().description().toStdString().c_str());
        return 1;
    }
    const auto& response = *ours;
    if (!(response == fromNlohmann(nlohmann::json::parse(input)))) {
        std::printf("the decoders disagree\n");
        return 1;
    }
    std::printf("elements: %zu, cameras: %zu\n", response.elements.size(), response.cameras().size());

    const long long hwmBefore = vmHwmKiB();
    std::size_t sink = 0;
    const Figures decode = measure(rounds, [&] {
        auto r = OverpassDecoder::decode(input);
        sink += r->elements.size();
    });
    const Figures cameras = measure(rounds, [&] {
        auto r = OverpassDecoder::decodeCameras(input);
        sink += r->size();
    });
    const long long hwmOurs = vmHwmKiB();
    const auto row = [&](const char* name, const Figures& f) {
        std::printf("%-44s cpu best %7.2f ms %7.1f MB/s | wall best %7.1f MB/s, median %7.1f MB/s | peak heap %6.1f MB "
                    "(%.2fx body)\n",
                    name, f.bestCpuSeconds * 1e3, megabytes / f.bestCpuSeconds, megabytes / f.bestSeconds,
                    megabytes / f.medianSeconds, double(f.peakHeapBytes) / 1e6,
                    double(f.peakHeapBytes) / double(input.size()));
    };
    if (oursOnly) {
        row("OverpassDecoder::decode (OverpassResponse)", decode);
        row("OverpassDecoder::decodeCameras (Camera list)", cameras);
        return 0;
    }
    const Figures dom = measure(std::max(3, rounds / 3), [&] { sink += nlohmann::json::parse(input).size(); });
    const Figures domDecode =
        measure(std::max(3, rounds / 3), [&] { sink += fromNlohmann(nlohmann::json::parse(input)).elements.size(); });

    row("OverpassDecoder::decode (OverpassResponse)", decode);
    row("OverpassDecoder::decodeCameras (Camera list)", cameras);
    row("nlohmann::json::parse (DOM only)", dom);
    row("nlohmann::json::parse + OverpassResponse", domDecode);
    std::printf("speed-up of decode over nlohmann parse: %.1fx cpu best, %.1fx wall median; over nlohmann "
                "parse+convert: %.1fx cpu best\n",
                dom.bestCpuSeconds / decode.bestCpuSeconds, dom.medianSeconds / decode.medianSeconds,
                domDecode.bestCpuSeconds / decode.bestCpuSeconds);
    std::printf("process peak RSS: %.1f MB after our decoders (body and generator included)\n", double(hwmOurs) / 1024);
    (void)hwmBefore;
    return sink == 0 ? 1 : 0;
}
