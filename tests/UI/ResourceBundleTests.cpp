#include "Platform/Resources/ResourceBundle.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(ResourceBundleTest, ImagesRenderSharplyAtTheRequestedPixelRatio) {
    const QPixmap crisp = ResourceBundle::pixmap(QStringLiteral("TabBar/scanActive"), {25, 25}, 3.0);
    ASSERT_FALSE(crisp.isNull());
    EXPECT_EQ(crisp.size(), QSize(75, 75));
    EXPECT_EQ(crisp.devicePixelRatio(), 3.0);
    const QPixmap fromIcon = ResourceBundle::icon(QStringLiteral("Guide/arrow ")).pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(fromIcon.size(), QSize(64, 64));
}

TEST(ResourceBundleTest, MissingOrEscapingNamesGiveNothing) {
    for (const char* name : {"TabBar/none", "", "../config/product", "/etc/passwd", "TabBar//map"}) {
        EXPECT_TRUE(ResourceBundle::icon(QString::fromLatin1(name)).isNull()) << name;
        EXPECT_TRUE(ResourceBundle::pixmap(QString::fromLatin1(name), {10, 10}).isNull()) << name;
    }
    EXPECT_FALSE(ResourceBundle::animationPath(QStringLiteral("nothing")).has_value());
}

TEST(ResourceBundleTest, AnimationsAreLottieDocuments) {
    for (const char* name : {"loading", "search"}) {
        const auto path = ResourceBundle::animationPath(QString::fromLatin1(name));
        ASSERT_TRUE(path.has_value()) << name;
        QFile file(*path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_GT(doc.value(QStringLiteral("op")).toDouble(), 0) << name;
        EXPECT_FALSE(doc.value(QStringLiteral("layers")).toArray().isEmpty()) << name;
    }
}
