#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumivex {

// The small part of the DNS wire format that reverse look-ups and mDNS service queries need
// (unicast DNS and mDNS share it): PTR questions out, PTR, A and TXT records in.
class DnsMessage {
  public:
    struct Pointer {
        QByteArray owner;  // e.g. "4.3.2.1.in-addr.arpa"
        QByteArray target; // raw labels joined by '.', not yet cleaned for display
    };
    struct Address {
        QByteArray owner;        // e.g. "living-room-tv.local"
        std::uint32_t address{}; // host order
    };
    struct Text {
        QByteArray owner;          // e.g. "Hall._hap._tcp.local"
        QList<QByteArray> strings; // "key=value" strings as sent
    };
    struct Parsed {
        std::uint16_t id = 0;
        bool isResponse = false;
        int rcode = 0;
        std::vector<Pointer> pointers;  // PTR records from every section
        std::vector<Address> addresses; // A records from every section
        std::vector<Text> texts;        // TXT records from every section
    };

    static constexpr int rcodeNameError = 3;

    // A query with one PTR question per name (reverse names, or mDNS service types such as
    // "_rtsp._tcp.local"); recursion desired for unicast DNS only.
    static QByteArray ptrQuery(std::uint16_t id, const QList<QByteArray>& names, bool recursionDesired);
    // nullopt when the message is malformed (truncated, bad labels, pointer loops).
    static std::optional<Parsed> parse(const QByteArray& message);
};

} // namespace lumivex
