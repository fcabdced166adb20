#include "Ipv4.h"

#include <QList>

namespace lumivex::ipv4 {

QString toString(std::uint32_t a) {
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xff).arg((a >> 8) & 0xff).arg(a & 0xff);
}

static std::optional<std::uint32_t> parseDotted(const QList<QByteArray>& parts, bool reversed) {
    if (parts.size() != 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const QByteArray& part = parts[reversed ? 3 - i : i];
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        const int octet = part.toInt();
        if (octet > 255) return std::nullopt;
        value = (value << 8) | std::uint32_t(octet);
    }
    return value;
}

std::optional<std::uint32_t> fromString(const QString& text) {
    return parseDotted(text.toLatin1().split('.'), false);
}

std::uint32_t maskOfPrefix(int prefixLength) {
    if (prefixLength <= 0) return 0;
    if (prefixLength >= 32) return 0xffffffffu;
    return ~((std::uint32_t(1) << (32 - prefixLength)) - 1);
}

bool isPrivate(std::uint32_t a) {
    return (a & 0xff000000u) == 0x0a000000u     // 10.0.0.0/8
           || (a & 0xfff00000u) == 0xac100000u  // 172.16.0.0/12
           || (a & 0xffff0000u) == 0xc0a80000u; // 192.168.0.0/16
}

QByteArray reverseName(std::uint32_t a) {
    return QStringLiteral("%1.%2.%3.%4.in-addr.arpa")
        .arg(a & 0xff)
        .arg((a >> 8) & 0xff)
        .arg((a >> 16) & 0xff)
        .arg(a >> 24)
        .toLatin1();
}

std::optional<std::uint32_t> fromReverseName(const QByteArray& name) {
    QByteArray lower = name.toLower();
    if (lower.endsWith('.')) lower.chop(1);
    static const QByteArray suffix = ".in-addr.arpa";
    if (!lower.endsWith(suffix)) return std::nullopt;
    lower.chop(suffix.size());
    return parseDotted(lower.split('.'), true);
}

} // namespace lumivex::ipv4
