#include "UntrustedText.h"

#include <QChar>

namespace lumivex {

namespace {

// Letters in Unicode's eyes, yet drawn as nothing: used to make a name look empty or to
// pass one name off as another.
bool isInvisibleFiller(char32_t c) {
    switch (c) {
    case 0x034F: // combining grapheme joiner
    case 0x115F: // Hangul choseong filler
    case 0x1160: // Hangul jungseong filler
    case 0x17B4: // Khmer vowel inherent AQ
    case 0x17B5: // Khmer vowel inherent AA
    case 0x2800: // braille pattern blank
    case 0x3164: // Hangul filler
    case 0xFFA0: // halfwidth Hangul filler
        return true;
    default:
        return false;
    }
}

// Tabs and line breaks part words: they become a space, so that the words stay apart.
bool breaksText(char32_t c) {
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

// Calls visit(codePoint, unitCount) for each character; a lone surrogate comes as itself.
template <class Visit> void forEachCharacter(const QString& text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, text[i + 1]), qsizetype(2), i);
            ++i;
        } else {
            visit(char32_t(unit.unicode()), qsizetype(1), i);
        }
    }
}

} // namespace

bool UntrustedText::isHidden(char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) return true; // half a pair
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return isInvisibleFiller(c);
    }
}

QString UntrustedText::cleaned(const QString& text) {
    QString result;
    result.reserve(text.size());
    forEachCharacter(text, [&](char32_t c, qsizetype units, qsizetype at) {
        if (!isHidden(c))
            result.append(text.constData() + at, units);
        else if (breaksText(c))
            result.append(u' ');
    });
    return result;
}

QString UntrustedText::escapedForTerminal(const QString& text) {
    QString result;
    result.reserve(text.size());
    forEachCharacter(text, [&](char32_t c, qsizetype units, qsizetype at) {
        if (c == u'\\') {
            result += QLatin1String("\\\\");
        } else if (!isHidden(c)) {
            result.append(text.constData() + at, units);
        } else if (c == u'\n') {
            result += QLatin1String("\\n");
        } else if (c == u'\r') {
            result += QLatin1String("\\r");
        } else if (c == u'\t') {
            result += QLatin1String("\\t");
        } else if (c < 0x100) {
            result += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (c < 0x10000) {
            result += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            result += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
        }
    });
    return result;
}

qsizetype UntrustedText::firstLineBreakingControl(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return i;
    }
    return -1;
}

} // namespace lumivex
