// fuzz-sources: src/Platform/Lan/Evidence/SsdpSearch.cpp src/Platform/Core/ProductConfig.cpp
// fuzz-sources: src/Platform/Core/UntrustedText.cpp src/Platform/Core/LocalFile.cpp src/Platform/Core/AppPaths.cpp
// fuzz-sources: src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=4096
//
// libFuzzer target for SSDP answers: a device type is only ever a plain word, since it may be
// shown. The same input as a User-Agent must never add a line to the search.
#include "FuzzSupport.h"

#include "Platform/Lan/Evidence/SsdpSearch.h"

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto type = SsdpSearch::deviceType(answer)) {
        fuzz::check(!type->isEmpty() && type->size() <= 64);
        for (const QChar c : *type)
            fuzz::check(c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-');
    }
    const QByteArray request = SsdpSearch::request(QString::fromUtf8(answer));
    fuzz::check(request.count("\r\n") == 7 && request.endsWith("\r\n\r\n"));
    fuzz::check(request.count('\n') == 7 && request.count('\r') == 7);
    return 0;
}
