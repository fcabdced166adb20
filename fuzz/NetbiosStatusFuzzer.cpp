// fuzz-sources: src/Platform/Lan/NetbiosStatus.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=1500
//
// libFuzzer target for NetBIOS node status answers (UDP 137), which any host of the network
// may send. A name read is a NetBIOS name: at most 15 characters, padding gone.
#include "FuzzSupport.h"

#include "Platform/Lan/NetbiosStatus.h"

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray message = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto reply = NetbiosStatus::parse(message)) {
        fuzz::check(reply->name.size() <= 15);
        fuzz::check(!reply->name.endsWith(' '));
        fuzz::check(size >= 2 && reply->id == std::uint16_t((data[0] << 8) | data[1]));
    }
    return 0;
}
