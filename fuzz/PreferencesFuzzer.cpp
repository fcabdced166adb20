// fuzz-sources: src/Platform/Core/Preferences.cpp src/Platform/Core/LocalFile.cpp src/Platform/Core/AppPaths.cpp
// fuzz-sources: src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=8192
//
// libFuzzer target for the preferences file, which other programs, a sync tool or a damaged
// disk may have written. The bytes are the file (a memory file, read through the same path
// as a real one). A file that cannot be read gives the defaults; every typed read answers.
#include "FuzzSupport.h"

#include "Platform/Core/Preferences.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    static const int fd = memfd_create("preferences.json", 0);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    fuzz::check(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size));

    const Preferences preferences(path);
    for (const char* key : {"Distance", "onboarding", "rateApp", "rate", ""}) {
        const QString k = QString::fromLatin1(key);
        (void)preferences.boolValue(k);
        (void)preferences.integer(k);
        (void)preferences.string(k);
        if (!preferences.loadStatus()) fuzz::check(!preferences.contains(k));
    }
    return 0;
}
