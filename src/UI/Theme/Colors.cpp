#include "Colors.h"

#include <QHash>

namespace lumivex {

namespace {
// The non-"hex" values keep body text at a contrast of at least 4.5:1 on white (white on
// mainBlue included), so texts stay readable for people with low vision.
const QHash<QString, QColor>& table() {
    static const QHash<QString, QColor> colors = {
        {QStringLiteral("mainWhite"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("mainBlue"), QColor(0x1F, 0x6F, 0xE5)},
        {QStringLiteral("mainRed"), QColor(0xD9, 0x30, 0x25)},
        {QStringLiteral("hex0f65c2"), QColor(0x0F, 0x65, 0xC2)},
        {QStringLiteral("textMain"), QColor(0x1C, 0x1C, 0x1E)},
        {QStringLiteral("textGray"), QColor(0x6B, 0x72, 0x80)},
        {QStringLiteral("lightGray"), QColor(0xE5, 0xE7, 0xEB)},
        {QStringLiteral("hexEBEBEB"), QColor(0xEB, 0xEB, 0xEB)},
        {QStringLiteral("lightRed"), QColor(0xFC, 0xE4, 0xE2)},
        {QStringLiteral("lightBlue"), QColor(0xDC, 0xE9, 0xFC)},
        {QStringLiteral("cellColor"), QColor(0xF3, 0xF5, 0xF9)},
        {QStringLiteral("hexE74493"), QColor(0xE7, 0x44, 0x93)},
        {QStringLiteral("hexFC6700"), QColor(0xFC, 0x67, 0x00)},
    };
    return colors;
}

QColor must(const char* name) {
    return table().value(QString::fromLatin1(name));
}
} // namespace

std::optional<QColor> Colors::named(const QString& name) {
    const auto found = table().constFind(name);
    if (found == table().constEnd()) return std::nullopt;
    return *found;
}

QStringList Colors::names() {
    QStringList result = table().keys();
    result.sort();
    return result;
}

QColor Colors::mainWhite() {
    return must("mainWhite");
}
QColor Colors::mainBlue() {
    return must("mainBlue");
}
QColor Colors::mainRed() {
    return must("mainRed");
}
QColor Colors::hex0f65c2() {
    return must("hex0f65c2");
}
QColor Colors::textMain() {
    return must("textMain");
}
QColor Colors::textGray() {
    return must("textGray");
}
QColor Colors::lightGray() {
    return must("lightGray");
}
QColor Colors::hexEBEBEB() {
    return must("hexEBEBEB");
}
QColor Colors::lightRed() {
    return must("lightRed");
}
QColor Colors::lightBlue() {
    return must("lightBlue");
}
QColor Colors::cellColor() {
    return must("cellColor");
}
QColor Colors::hexE74493() {
    return must("hexE74493");
}
QColor Colors::hexFC6700() {
    return must("hexFC6700");
}

std::optional<QColor> color(const QString& name) {
    return Colors::named(name);
}

} // namespace lumivex
