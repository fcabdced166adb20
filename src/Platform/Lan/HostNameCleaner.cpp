#include "HostNameCleaner.h"

#include <QStringDecoder>

namespace lumivex {

std::optional<QString> HostNameCleaner::clean(const QByteArray& raw) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(raw);
    QString text;
    text.reserve(decoded.size());
    int characters = 0;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const char32_t code = decoded[i].isHighSurrogate() && i + 1 < decoded.size() && decoded[i + 1].isLowSurrogate()
                                  ? QChar::surrogateToUcs4(decoded[i], decoded[i + 1])
                                  : decoded[i].unicode();
        const int units = code > 0xffff ? 2 : 1;
        const bool control = code < 0x20 || (code >= 0x7f && code < 0xa0);
        const bool invalid = code == 0xfffd || (units == 1 && decoded[i].isSurrogate());
        if (!control && !invalid) {
            text.append(decoded.mid(i, units));
        }
        i += units - 1;
    }
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text = text.trimmed();
    // Cut by code points so a character outside the basic plane is never split in two.
    QString cut;
    for (qsizetype i = 0; i < text.size() && characters < maximumLength; ++i, ++characters) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        cut.append(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    cut = cut.trimmed();
    if (cut.isEmpty()) return std::nullopt;
    return cut;
}

} // namespace lumivex
