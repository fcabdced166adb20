#include "Platform/Desktop/QrCode.h"
#include "Platform/Desktop/RecordingDesktopHandOff.h"
#include "Platform/Desktop/ShareSheetController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QUrlQuery>
#include <zbar.h>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

// Reads a QR code back with an independent decoder (ZBar).
QString decodeQr(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image image(unsigned(grey.width()), unsigned(grey.height()), "Y800", pixels.constData(),
                      static_cast<unsigned long>(pixels.size()));
    if (scanner.scan(image) <= 0) return {};
    return QString::fromUtf8(image.symbol_begin()->get_data().c_str());
}

ShareSheetTexts texts() {
    return {QStringLiteral("Share"),       QStringLiteral("Copy"),      QStringLiteral("Mail"),
            QStringLiteral("QR code"),     QStringLiteral("Close"),     QStringLiteral("Copied."),
            QStringLiteral("No mail."),    QStringLiteral("Too long."), QStringLiteral("Scan it."),
            QStringLiteral("Look at this")};
}

struct ShareSheetTest : lumivex::testing::VirtualClockTest {
    void show(const QString& text) {
        window = std::make_unique<Window>();
        presenter = new ViewController();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        sheet = new ShareSheetController(text, texts(), desktop);
        presenter->present(sheet, false);
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<RecordingDesktopHandOff> desktop = std::make_shared<RecordingDesktopHandOff>();
    std::unique_ptr<Window> window;
    ViewController* presenter = nullptr;
    QPointer<ShareSheetController> sheet;
};

const QString shareText = QStringLiteral("Diese App hilft, verdächtige Geräte und versteckte Kameras zu finden:\n"
                                         "https://lumivex.app/app");

} // namespace

TEST_F(ShareSheetTest, CopiesTheTextAndSaysSo) {
    show(shareText);
    EXPECT_TRUE(sheet->statusLabel()->isHidden());
    ASSERT_TRUE(press(sheet->copyButton()));
    EXPECT_EQ(desktop->clipboard, shareText);
    EXPECT_FALSE(sheet->statusLabel()->isHidden());
    EXPECT_EQ(sheet->statusLabel()->text(), "Copied.");
}

TEST_F(ShareSheetTest, MailsTheTextToTheMailProgramOrSaysThereIsNone) {
    show(shareText);
    ASSERT_TRUE(press(sheet->mailButton()));
    ASSERT_EQ(desktop->mailtoUrls.size(), 1);
    const QUrlQuery query(desktop->mailtoUrls.first());
    EXPECT_EQ(desktop->mailtoUrls.first().scheme(), "mailto");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), shareText);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), "Look at this");
    EXPECT_EQ(presenter->presentedViewController(), nullptr) << "the sheet closes once the mail is handed over";

    desktop->mailAvailable = false;
    show(shareText);
    ASSERT_TRUE(press(sheet->mailButton()));
    EXPECT_EQ(desktop->mailtoUrls.size(), 1);
    EXPECT_EQ(sheet->statusLabel()->text(), "No mail.");
    EXPECT_TRUE(console->contains("Mail services are not available"));
    EXPECT_EQ(presenter->presentedViewController(), sheet.data());
}

TEST_F(ShareSheetTest, ShowsAQrCodeThatReadsBackAsTheText) {
    // On a phone's window and on the smallest one: the code whole, its caption below it.
    for (const QSize size :
         {QSize(Window::defaultWidth, Window::defaultHeight), QSize(Window::minimumWidth, Window::minimumHeight)}) {
        show(shareText);
        window->widget()->resize(size);
        EXPECT_TRUE(sheet->qrCodeView()->isHidden());
        ASSERT_TRUE(press(sheet->qrCodeButton()));
        QCoreApplication::sendPostedEvents();
        sheet->view()->layout()->activate();
        ASSERT_FALSE(sheet->qrCodeView()->isHidden());
        EXPECT_EQ(decodeQr(sheet->qrCodeView()->image()), shareText) << size.width();
        EXPECT_EQ(sheet->qrCodeView()->size(), sheet->qrCodeView()->image().size()) << "shown unscaled";
        QWidget* top = window->widget();
        const QRect code(sheet->qrCodeView()->mapTo(top, QPoint(0, 0)), sheet->qrCodeView()->size());
        auto* hint = sheet->view()->findChildren<QLabel*>().last();
        for (QLabel* label : sheet->view()->findChildren<QLabel*>())
            if (label->text() == "Scan it.") hint = label;
        const QRect caption(hint->mapTo(top, QPoint(0, 0)), hint->size());
        EXPECT_TRUE(top->rect().contains(code)) << size.width();
        EXPECT_FALSE(code.intersects(caption)) << size.width();
        EXPECT_TRUE(top->rect().contains(caption)) << size.width();
    }

    show(QString(4000, QLatin1Char('x')));
    ASSERT_TRUE(press(sheet->qrCodeButton()));
    EXPECT_TRUE(sheet->qrCodeView()->isHidden());
    EXPECT_EQ(sheet->statusLabel()->text(), "Too long.");
}

TEST_F(ShareSheetTest, CloseAndATapOutsideTheCardDismiss) {
    show(shareText);
    ASSERT_TRUE(press(sheet->closeButton()));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);

    show(shareText);
    QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}
