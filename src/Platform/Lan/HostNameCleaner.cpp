#include "HostNameCleaner.h"

#include "Platform/Core/UntrustedText.h"

#include <QStringDecoder>

namespace lumivex {

std::optional<QString> HostNameCleaner::clean(const QByteArray& raw) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(raw);
    // Bytes that are not UTF-8 come out as U+FFFD; they are dropped like the hidden characters.
    QString text = UntrustedText::cleaned(decoded);
    text.remove(QChar::ReplacementCharacter);
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text = text.trimmed();
    // Cut by code points so a character outside the basic plane is never split in two.
    QString cut;
    int characters = 0;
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
