#include "App/StoreProblemAlert.h"
#include "Manager/CoreData/StoreReason.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Localization/Catalogue.h"

#include <QLabel>

using namespace lumivex;
using lumivex::testing::press;

namespace {

struct StoreProblemAlertTest : lumivex::testing::VirtualClockTest {
    void TearDown() override {
        Catalogue::setLanguage(QString());
        VirtualClockTest::TearDown();
    }
    // What the alert shows on the screen, as a person reads it.
    static QStringList shownTexts(ui::AlertController* alert) {
        QStringList texts;
        for (const QLabel* label : alert->view()->findChildren<QLabel*>())
            if (label->isVisible()) texts << label->text();
        return texts;
    }
};

TEST_F(StoreProblemAlertTest, TheProblemIsShownInAnAlertInTheUsersLanguageAndQuitEndsTheApp) {
    const QString path = QStringLiteral("/home/someone/.local/share/lumivex/Korvanta.sqlite");
    const struct {
        const char* language;
        StoreReason reason;
        const char* title;
        const char* says;
        const char* button;
    } cases[] = {
        {"en", StoreReason::damaged, "The history cannot be opened", "is damaged or is not a history file", "Quit"},
        {"en", StoreReason::readOnly, "The history cannot be opened", "is read-only", "Quit"},
        {"de", StoreReason::newerSchema, "Der Verlauf kann nicht geöffnet werden", "von einer neueren Version",
         "Beenden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Catalogue::setLanguage(QString::fromLatin1(c.language));
        ui::Window window;
        int quits = 0;
        ui::AlertController* alert = StoreProblemAlert::present(
            window, Error::make(c.reason, QStringLiteral("developer text")), path, [&] { ++quits; });
        ASSERT_TRUE(alert);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(alert->view()->isVisible());
        const QStringList texts = shownTexts(alert);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << texts.join('|').toStdString();
        const bool named = std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
            return t.contains(path) && t.contains(QString::fromUtf8(c.says));
        });
        EXPECT_TRUE(named) << texts.join('|').toStdString();
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().at(0)->text(), QString::fromUtf8(c.button));
        ASSERT_TRUE(press(alert->buttons().at(0)));
        EXPECT_EQ(quits, 1);
    }
}

} // namespace
