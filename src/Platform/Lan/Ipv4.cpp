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
