// fuzz-sources: src/Platform/Lan/Evidence/WsDiscovery.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=16384
//
// libFuzzer target for WS-Discovery answers to the ONVIF probe: XML from any host of the
// network, with entities, deep nesting and broken encodings. An answer relates to one probe:
// it never matches two different ones, and the same answer always reads the same.
#include "FuzzSupport.h"

#include "Platform/Lan/Evidence/WsDiscovery.h"

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QString probe = QStringLiteral("uuid:0d8a3c5e-6f1b-4c1e-9d3a-7b2e5f6a8c90");
    static const QString other = QStringLiteral("uuid:11111111-2222-4333-8444-555555555555");
    const bool match = WsDiscovery::isOnvifMatch(answer, probe);
    fuzz::check(match == WsDiscovery::isOnvifMatch(answer, probe));
    fuzz::check(!(match && WsDiscovery::isOnvifMatch(answer, other)));
    return 0;
}
