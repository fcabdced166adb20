// fuzz-sources: src/Platform/Lan/Evidence/RtspOptions.cpp src/Platform/Lan/Ipv4.cpp
// fuzz-sources: src/Platform/Core/ProductConfig.cpp src/Platform/Core/UntrustedText.cpp
// fuzz-sources: src/Platform/Core/LocalFile.cpp src/Platform/Core/AppPaths.cpp src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=4096
//
// libFuzzer target for the first bytes an open port sends back to an RTSP OPTIONS: whatever
// they are, the verdict only grows surer with more bytes (a prefix judged RTSP or other stays
// so), and the request sent never carries more than its own header lines.
#include "FuzzSupport.h"

#include "Platform/Lan/Evidence/RtspOptions.h"

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    const QByteArray received = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto whole = RtspOptions::judge(received);
    for (qsizetype n = 0; n <= received.size() && n < 16; ++n) {
        const auto part = RtspOptions::judge(received.left(n));
        if (part != RtspOptions::Answer::incomplete) fuzz::check(part == whole);
    }
    const QByteArray request = RtspOptions::request(0x0A000001, 554, QString::fromUtf8(received));
    fuzz::check(request.count('\n') == 4 && request.count('\r') == 4 && request.endsWith("\r\n\r\n"));
    return 0;
}
