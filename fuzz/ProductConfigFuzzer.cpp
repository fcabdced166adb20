// fuzz-sources: src/Platform/Core/ProductConfig.cpp src/Platform/Core/UntrustedText.cpp
// fuzz-sources: src/Platform/Core/LocalFile.cpp src/Platform/Core/AppPaths.cpp src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=8192
//
// libFuzzer target for the product settings: the file $LUMIVEX_CONFIG names (the bytes, as a
// memory file) and the same bytes as a `--config key=value`. Whatever they hold, no setting
// that is taken carries a control character, and the User-Agent built from them is one line.
#include "FuzzSupport.h"

#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/UntrustedText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    static const int fd = memfd_create("product.json", 0);
    static const bool pointed = [] {
        return setenv("LUMIVEX_CONFIG", QStringLiteral("/proc/self/fd/%1").arg(fd).toLocal8Bit().constData(), 1) == 0;
    }();
    fuzz::check(fd >= 0 && pointed && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size));

    ProductConfig::reset(); // reads the built-in file, then ours
    ProductConfig& config = ProductConfig::shared();
    for (const char* key : {"supportEmail", "websiteHost", "overpassEndpoint", "tileUrl", "remoteConfigUrl"})
        fuzz::check(UntrustedText::firstLineBreakingControl(config.value(QString::fromLatin1(key))) < 0);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (config.setFromAssignment(text)) {
        const QString key = text.left(text.indexOf(QLatin1Char('='))).trimmed();
        fuzz::check(UntrustedText::firstLineBreakingControl(config.value(key)) < 0);
    }
    const QString agent = ProductConfig::userAgent();
    fuzz::check(UntrustedText::firstLineBreakingControl(agent) < 0 && !agent.isEmpty());
    return 0;
}
