#include "AdvertisementData.h"

#include <QUuid>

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

} // namespace lumivex
