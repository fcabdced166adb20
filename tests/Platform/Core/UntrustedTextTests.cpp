#include "Platform/Core/UntrustedText.h"

#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// One hostile name per row: what a screen keeps of it, and what a terminal is shown.
struct Case {
    const char* what;
    QString raw;
    QString cleaned;
    QString escaped;
};

const QString esc = QString(QChar(0x1b));

const Case cases[] = {
    {"plain", QStringLiteral("Galaxy Buds2 Pro"), QStringLiteral("Galaxy Buds2 Pro"),
     QStringLiteral("Galaxy Buds2 Pro")},
    {"colour escape and bell", esc + QStringLiteral("[31mRED") + QChar(0x07), QStringLiteral("[31mRED"),
     QStringLiteral("\\x1b[31mRED\\x07")},
    {"forged line", QStringLiteral("tv\r\nfake  -40 dBm"), QStringLiteral("tv  fake  -40 dBm"),
     QStringLiteral("tv\\r\\nfake  -40 dBm")},
    {"NUL cuts a C string", QStringLiteral("cam") + QChar(0) + QStringLiteral("era"), QStringLiteral("camera"),
     QStringLiteral("cam\\x00era")},
    {"C1 control (8-bit CSI)", QStringLiteral("a") + QChar(0x9b) + QStringLiteral("2J"), QStringLiteral("a2J"),
     QStringLiteral("a\\x9b2J")},
    {"right-to-left override", QStringLiteral("cam") + QChar(0x202e) + QStringLiteral("gnp.exe"),
     QStringLiteral("camgnp.exe"), QStringLiteral("cam\\u202egnp.exe")},
    {"isolates and marks",
     QString(QChar(0x2066)) + QStringLiteral("tv") + QChar(0x2069) + QChar(0x200f) + QChar(0x061c),
     QStringLiteral("tv"), QStringLiteral("\\u2066tv\\u2069\\u200f\\u061c")},
    {"zero-width characters",
     QStringLiteral("ro") + QChar(0x200b) + QStringLiteral("ut") + QChar(0x2060) + QStringLiteral("er") + QChar(0xfeff),
     QStringLiteral("router"), QStringLiteral("ro\\u200but\\u2060er\\ufeff")},
    {"invisible filler letter", QString(QChar(0x3164)), QString(), QStringLiteral("\\u3164")},
    {"line separator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), QStringLiteral("a b"),
     QStringLiteral("a\\u2028b")},
    {"tag character beyond the basic plane", QStringLiteral("x") + QString::fromUcs4(U"\U000E0041"),
     QStringLiteral("x"), QStringLiteral("x\\U000e0041")},
    {"lone surrogate", QStringLiteral("a") + QChar(0xd800), QStringLiteral("a"), QStringLiteral("a\\ud800")},
    {"backslash stays readable", QStringLiteral("WORKGROUP\\pc"), QStringLiteral("WORKGROUP\\pc"),
     QStringLiteral("WORKGROUP\\\\pc")},
    {"letters of other scripts and emoji stay", QStringLiteral("Двор 📷 café ✓"), QStringLiteral("Двор 📷 café ✓"),
     QStringLiteral("Двор 📷 café ✓")},
};

TEST(UntrustedText, HiddenCharactersAreRemovedFromNamesAndEscapedForTerminals) {
    for (const Case& c : cases) {
        EXPECT_EQ(UntrustedText::cleaned(c.raw), c.cleaned) << c.what;
        const QString escaped = UntrustedText::escapedForTerminal(c.raw);
        EXPECT_EQ(escaped, c.escaped) << c.what;
        for (const QChar unit : escaped)
            EXPECT_FALSE(unit.unicode() < 0x20 || unit.unicode() == 0x7f) << c.what;
    }
}

} // namespace
