#include "Platform/Resources/ResourceBundle.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <rlottie.h>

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

// Shapes that run past the picture are cut flat at its edge (a scan sweep once did): every
// frame keeps a transparent rim.
TEST(ResourceBundleTest, AnimationsStayInsideTheirPicture) {
    for (const char* name : {"loading", "search"}) {
        const auto path = ResourceBundle::animationPath(QString::fromLatin1(name));
        ASSERT_TRUE(path.has_value()) << name;
        const auto animation = rlottie::Animation::loadFromFile(path->toStdString(), false);
        ASSERT_TRUE(animation) << name;
        size_t width = 0, height = 0;
        animation->size(width, height);
        QImage frame(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        for (size_t f = 0; f < animation->totalFrame(); ++f) {
            frame.fill(Qt::transparent);
            rlottie::Surface surface(reinterpret_cast<uint32_t*>(frame.bits()), width, height,
                                     size_t(frame.bytesPerLine()));
            animation->renderSync(f, surface);
            for (int x = 0; x < frame.width(); ++x)
                for (int y : {0, frame.height() - 1})
                    ASSERT_EQ(qAlpha(frame.pixel(x, y)), 0) << name << " frame " << f << " at " << x << "," << y;
            for (int y = 0; y < frame.height(); ++y)
                for (int x : {0, frame.width() - 1})
                    ASSERT_EQ(qAlpha(frame.pixel(x, y)), 0) << name << " frame " << f << " at " << x << "," << y;
        }
    }
}
