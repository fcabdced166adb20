#include "AdvertisementData.h"

#include <QUuid>

#include <cctype>

namespace lumivex {

QString AdvertisementData::normalizedUuid(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t = t.mid(2);
    if (t.size() == 4 || t.size() == 8) {
        // A 16- or 32-bit assigned number on the Bluetooth base UUID.
        bool ok = false;
        const uint value = t.toUInt(&ok, 16);
        if (!ok) return {};
        return QStringLiteral("%1-0000-1000-8000-00805f9b34fb").arg(value, 8, 16, QLatin1Char('0'));
    }
    const QUuid uuid = QUuid::fromString(t);
    if (uuid.isNull()) return {};
    return uuid.toString(QUuid::WithoutBraces).toLower();
}

std::optional<std::uint16_t> AdvertisementData::companyIdentifier(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const uint value =
        t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    if (!ok || value > 0xFFFF) return std::nullopt;
    return std::uint16_t(value);
}

std::optional<QByteArray> AdvertisementData::hexBytes(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    if (digits.size() % 2 != 0) return std::nullopt;
    for (const QChar c : digits)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F) return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace lumivex
