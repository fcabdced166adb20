#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Alert/AlertManager.h"

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {
struct AlertTest : lumivex::testing::VirtualClockTest {
    void SetUp() override {
        VirtualClockTest::SetUp();
        Application::setOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        screen = new ViewController();
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
    }
    void TearDown() override {
        Application::setOpener({});
        VirtualClockTest::TearDown();
    }
    AlertController* shownAlert() { return qobject_cast<AlertController*>(screen->presentedViewController()); }
    QStringList buttonTitles(AlertController* alert) {
        QStringList titles;
        for (auto* b : alert->buttons())
            titles << b->text();
        return titles;
    }
    QList<AlertActionStyle> styles(AlertController* alert) {
        QList<AlertActionStyle> s;
        for (const auto& a : alert->actions())
            s << a.style;
        return s;
    }

    Window window;
    ViewController* screen = nullptr;
    QStringList opened;
};
using S = AlertActionStyle;
} // namespace

TEST_F(AlertTest, EachAlertHasItsTextsButtonsAndStyles) {
    struct Case {
        void (AlertManager::*show)(ViewController*);
        QString title, message;
        QStringList buttons;
        QList<S> styles;
        int settingsButton; // -1: none
        QString settingsUrl;
    };
    const Case cases[] = {
        {&AlertManager::showBluetoothAlert,
         "Bluetooth Permission",
         "Bluetooth must be enabled for detecting hidden cameras. Please set bluetooth permission in settings for work",
         {"Settings", "Cancel"},
         {S::defaultStyle, S::defaultStyle},
         0,
         "app-settings:bluetooth"},
        {&AlertManager::showLocationAlert,
         "Location Permission",
         "Please set location usage permission in settings for track Bluetooth devices on the map",
         {"Settings", "Cancel"},
         {S::defaultStyle, S::cancel},
         0,
         "app-settings:location"},
        {&AlertManager::showCameraAlert,
         "Camera Permission",
         "The app uses your phone's camera to detect hidden camera lenses. Please set camera permission in settings "
         "for work.",
         {"Cancel", "Setting"},
         {S::defaultStyle, S::cancel},
         1,
         "app-settings:camera"},
        {&AlertManager::showDoneAlert, "🙂👍", "Found it. Well done!", {"Ok"}, {S::cancel}, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        opened.clear();
        (AlertManager::shared().*c.show)(screen);
        EXPECT_EQ(shownAlert(), nullptr) << "presented on a later turn of the main loop";
        clock->runPending();
        auto* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTitle(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(buttonTitles(alert), c.buttons);
        EXPECT_EQ(styles(alert), c.styles);
        const int tap = c.settingsButton >= 0 ? c.settingsButton : 0;
        ASSERT_TRUE(press(alert->buttons()[tap]));
        EXPECT_EQ(screen->presentedViewController(), nullptr);
        EXPECT_EQ(opened, c.settingsButton >= 0 ? QStringList{c.settingsUrl} : QStringList{});
        clock->runPending();
    }
}

TEST_F(AlertTest, OtherButtonsOpenNothing) {
    AlertManager::shared().showCameraAlert(screen);
    clock->runPending();
    ASSERT_TRUE(press(shownAlert()->buttons()[0]));
    AlertManager::shared().showBluetoothAlert(screen);
    clock->runPending();
    ASSERT_TRUE(press(shownAlert()->buttons()[1]));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AlertTest, LocationAlertNeedsAScreenThatIsShown) {
    auto* offscreen = new ViewController(screen);
    AlertManager::shared().showLocationAlert(offscreen);
    clock->runPending();
    EXPECT_EQ(offscreen->presentedViewController(), nullptr);
    EXPECT_TRUE(console->contains("Controller is not on screen."));
}

TEST_F(AlertTest, LocationAlertAskedFromAWorkerIsShownOnTheMainThread) {
    std::atomic<bool> asked{false};
    clock->background([&] {
        AlertManager::shared().showLocationAlert(screen);
        asked = true;
    });
    ASSERT_TRUE(waitUntil([&] { return asked.load() && shownAlert() != nullptr; }));
    EXPECT_EQ(shownAlert()->alertTitle(), "Location Permission");
    EXPECT_FALSE(shownAlert()->popoverHasArrow);
}

TEST_F(AlertTest, GuardedSettingsSaysSoWhenTheyCannotBeOpened) {
    Application::setOpener(
        [this](const QUrl& url) {
            opened << url.toString();
            return true;
        },
        [](const QUrl&) { return false; });
    AlertManager::openSettings(AlertManager::SettingsOpening::guarded, "location");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(console->contains("Cannot open settings URL"));
}
