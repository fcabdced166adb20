#include "Support/Press.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/FlowingText.h"
#include "UI/Controls/Labels.h"
#include "UI/Controls/SeparatorView.h"
#include "UI/Theme/Colors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::testing::press;

namespace {

void sendMouse(QWidget* widget, QEvent::Type type) {
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QColor pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

// Rendering blends edges; a colour counts as the same within a small distance.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

// Points the resource root at an empty folder for the life of the object.
class NoResources {
  public:
    NoResources() : previous_(qgetenv("LUMIVEX_RESOURCES")) { qputenv("LUMIVEX_RESOURCES", dir_.path().toUtf8()); }
    ~NoResources() { qputenv("LUMIVEX_RESOURCES", previous_); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace

TEST(BaseButtonTest, PressedAndReleasedColours) {
    BaseButton button(QStringLiteral("Scan"));
    button.resize(300, 56);
    const QPoint besideTitle(10, 28);
    EXPECT_EQ(button.backgroundColor(), Colors::mainBlue());
    EXPECT_EQ(button.titleColor(), Colors::mainWhite());
    EXPECT_TRUE(near(pixel(&button, besideTitle), Colors::mainBlue()));

    sendMouse(&button, QEvent::MouseButtonPress);
    ASSERT_TRUE(button.isDown());
    EXPECT_EQ(button.backgroundColor(), QColor(0x0F, 0x65, 0xC2));
    QColor dimmedTitle = Colors::textMain();
    dimmedTitle.setAlphaF(0.3f);
    EXPECT_EQ(button.titleColor(), dimmedTitle);
    EXPECT_TRUE(near(pixel(&button, besideTitle), QColor(0x0F, 0x65, 0xC2)));

    sendMouse(&button, QEvent::MouseButtonRelease);
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(button.backgroundColor(), Colors::mainBlue());
    EXPECT_TRUE(near(pixel(&button, besideTitle), Colors::mainBlue()));
}

TEST(BaseButtonTest, LayoutRestoresTheCornerRadiusAndTitleIsAccessible) {
    BaseButton button(QStringLiteral("Continue"));
    button.resize(300, 56);
    button.show();
    button.setCornerRadius(16);
    button.resize(320, 56);
    EXPECT_EQ(button.cornerRadius(), 14);
    // The rounded corner is cut away, not painted.
    EXPECT_FALSE(near(pixel(&button, {0, 0}), Colors::mainBlue()));
    EXPECT_EQ(button.text(), QStringLiteral("Continue"));

    BaseButton untitled;
    EXPECT_EQ(untitled.title(), QStringLiteral(" "));
}

TEST(ButtonsTest, ScanModeShowsBluetoothOnlyWhenItsOwnerSelectsIt) {
    Buttons button(ButtonKind::scanMode);
    EXPECT_EQ(button.size(), QSize(51, 31));
    EXPECT_EQ(button.currentImageName(), QStringLiteral("NavigationBar/wifi"));
    EXPECT_FALSE(button.accessibleName().isEmpty());
    const QImage wifi = button.grab().toImage();

    // A tap alone leaves the state to the owning screen.
    button.show();
    ASSERT_TRUE(press(&button));
    EXPECT_FALSE(button.isSelected());

    button.setSelected(true);
    EXPECT_TRUE(button.isSelected());
    EXPECT_EQ(button.currentImageName(), QStringLiteral("NavigationBar/bluetooth"));
    EXPECT_NE(button.grab().toImage(), wifi);

    button.setSelected(false);
    EXPECT_EQ(button.currentImageName(), QStringLiteral("NavigationBar/wifi"));
    EXPECT_EQ(button.grab().toImage(), wifi);
}

TEST(ButtonsTest, MissingArtworkLeavesNoImageButKeepsTheSize) {
    NoResources none;
    Buttons sound(ButtonKind::sound);
    EXPECT_TRUE(sound.icon().isNull());
    EXPECT_TRUE(sound.currentImageName().isEmpty());
    EXPECT_EQ(sound.size(), QSize(40, 40));
    sound.setSelected(true);
    EXPECT_EQ(sound.size(), QSize(40, 40));
    EXPECT_FALSE(sound.grab().isNull());
}

TEST(SeparatorViewTest, StaysAHairlineHoweverOftenItIsLaidOut) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* separator = new SeparatorView;
    column->addWidget(new QWidget);
    column->addWidget(separator);
    column->addWidget(new QWidget);
    for (int height : {100, 400, 50, 844, 3}) {
        host.resize(390, height);
        column->activate();
        EXPECT_EQ(separator->height(), 1) << "host height " << height;
    }
    EXPECT_EQ(SeparatorView::lineHeight, 0.5);
    EXPECT_TRUE(near(pixel(separator, {10, 0}), Colors::lightGray()));
}

TEST(LabelsTest, ValueLabelsShrinkToFitTheirWidthAndTitlesDoNot) {
    const QString text = QStringLiteral("6F1C2A9E-44B1-4C0B-9E7A-2D5C3B8A1F00");
    Labels value(LabelKind::detailValue, text);
    value.resize(200, 20);
    const QFont fitted = value.fittedFont();
    EXPECT_LT(fitted.pixelSize(), 13);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), 200);
    EXPECT_EQ(value.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    Labels title(LabelKind::title, text);
    title.resize(120, 20);
    EXPECT_EQ(title.fittedFont().pixelSize(), 18);
}

// The catalogue's line breaks stay where each line fits; otherwise the text flows as one
// paragraph (no "signal / level / increases" on three ragged lines).
TEST(FlowingTextTest, KeepsTheBreaksOnlyWhereEveryLineFits) {
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Move around so that the signal level \nincreases");
    const int firstLine = metrics.horizontalAdvance(QStringLiteral("Move around so that the signal level"));
    EXPECT_EQ(flowingText(text, metrics, firstLine), text);
    EXPECT_EQ(flowingText(text, metrics, firstLine - 1),
              QStringLiteral("Move around so that the signal level increases"));
    EXPECT_EQ(flowingText(QStringLiteral("One line"), metrics, 1), QStringLiteral("One line"));
    EXPECT_EQ(flowingText(QStringLiteral("eine Infrarot-\nBeleuchtung haben"), metrics, 1),
              QStringLiteral("eine Infrarot-Beleuchtung haben"));
}
