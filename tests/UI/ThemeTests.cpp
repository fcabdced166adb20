#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(ColorsTest, HexNamedColoursSpellTheirOwnValueAndUnknownNamesGiveNone) {
    EXPECT_EQ(color(QStringLiteral("hexEBEBEB")), QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(color(QStringLiteral("hex0f65c2")), QColor(0x0F, 0x65, 0xC2));
    EXPECT_EQ(color(QStringLiteral("hex0f65c2"))->alpha(), 255);
    EXPECT_FALSE(color(QStringLiteral("hexebebeb")).has_value());
    EXPECT_FALSE(color(QStringLiteral("nonexistent")).has_value());
}

TEST(FontsTest, NamedFacesAtPointSizesAndFallbackForUnknownFaces) {
    const QFont semibold = Fonts::font(QStringLiteral("SFProText-Semibold"), 17);
    EXPECT_EQ(semibold.pixelSize(), 17);
    if (Fonts::isAvailable(QStringLiteral("SFProText-Semibold"))) {
        EXPECT_EQ(QFontInfo(semibold).family(), QStringLiteral("Inter"));
        EXPECT_EQ(semibold.weight(), QFont::DemiBold);
    }
    const QFont unknown = Fonts::font(QStringLiteral("SFProText-Heavy"), 12);
    EXPECT_EQ(unknown.family(), QApplication::font().family());
    EXPECT_EQ(unknown.pixelSize(), 12);
    EXPECT_EQ(&Fonts::navigationTitle(), &Fonts::navigationTitle());
}
