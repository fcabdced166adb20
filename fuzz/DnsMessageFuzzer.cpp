// fuzz-sources: src/Platform/Lan/DnsMessage.cpp src/Platform/Lan/Evidence/MdnsServiceQuery.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=9000
//
// libFuzzer target for the DNS and mDNS message reader (reverse look-up answers, mDNS service
// answers): any bytes a host of the network sends. Beyond no crash, leak or undefined
// behaviour: names stay within DNS's 255 bytes, nothing read is larger than the message, and
// the mDNS reading only offers services it was asked about.
#include "FuzzSupport.h"

#include "Platform/Lan/DnsMessage.h"
#include "Platform/Lan/Evidence/MdnsServiceQuery.h"

#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray message = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto parsed = DnsMessage::parse(message)) {
        std::size_t records = parsed->pointers.size() + parsed->addresses.size() + parsed->texts.size();
        // Every record takes at least its fixed ten bytes after a name of at least one.
        fuzz::check(records * 11 <= size);
        for (const auto& p : parsed->pointers)
            fuzz::check(p.owner.size() <= 255 && p.target.size() <= 255);
        for (const auto& a : parsed->addresses)
            fuzz::check(a.owner.size() <= 255);
        for (const auto& t : parsed->texts) {
            fuzz::check(t.owner.size() <= 255);
            qsizetype total = 0;
            for (const auto& s : t.strings)
                total += s.size();
            fuzz::check(total <= qsizetype(size));
        }
    }
    static const std::vector<QString> asked{QStringLiteral("_rtsp._tcp"), QStringLiteral("_hap._tcp"),
                                            QStringLiteral("_onvif._tcp")};
    for (const QString& service : MdnsServiceQuery::offered(message, asked)) {
        bool known = false;
        for (const QString& a : asked)
            known = known || service.startsWith(a);
        fuzz::check(known);
    }
    return 0;
}
