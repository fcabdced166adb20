#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/ScannerViewModel.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Alert/AlertManager.h"

using namespace lumivex;
using lumivex::testing::press;
using lumivex::testing::pressWithKey;
using namespace lumivex::ui;

namespace {

struct Coordinator : ScannerViewModelDelegate {
    void showBluetoothScanner() override { asked << "bluetooth"; }
    void showWiFiScanner() override { asked << "wifi"; }
    void showFAQ() override { asked << "faq"; }
    void showSettings() override { asked << "settings"; }
    QStringList asked;
};

struct ScannerScreenTest : lumivex::testing::VirtualClockTest {
    void show() {
        ScannerViewController::RatingActions rating;
        rating.presentRatingDialog = [this](ViewController&) { prompts << "dialog"; };
        rating.requestReview = [this] { prompts << "review"; };
        auto makeRadio = [this](CentralManagerDelegate& delegate) {
            SimulatedRadioScript script;
            script.initialState = radioState;
            ++radiosMade;
            return std::make_unique<SimulatedCentralManager>(delegate, script);
        };
        screen =
            new ScannerViewController(std::make_shared<ScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(),
                                                                         coordinator, preferences()),
                                      makeRadio, rating, *clock, AlertManager::shared());
        window = std::make_unique<Window>();
        window->setRootViewController(new NavigationController(screen));
        window->makeKeyAndVisible();
        clock->runPending();
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    AlertController* alert() const { return qobject_cast<AlertController*>(screen->presentedViewController()); }
    void dismissAlert() {
        if (auto* a = alert()) {
            ASSERT_TRUE(press(a->buttons().last()));
        }
        clock->runPending();
    }

    std::shared_ptr<Coordinator> coordinator = std::make_shared<Coordinator>();
    CentralManagerState radioState = CentralManagerState::poweredOn;
    int radiosMade = 0;
    QStringList prompts;
    std::unique_ptr<Window> window;
    ScannerViewController* screen = nullptr;
};

TEST_F(ScannerScreenTest, TheRatingPromptComesOnTheSecondStartOnly) {
    struct Case {
        int launches;
        const char* rate; // nullptr: never fetched
        QStringList expected;
    };
    const Case cases[] = {
        {1, "1", {}}, {2, "1", {"dialog"}}, {2, "0", {"review"}}, {2, nullptr, {"review"}}, {3, "1", {}}, {4, "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "launch " << c.launches << " rate " << (c.rate ? c.rate : "none"));
        preferences().set("rateApp", c.launches);
        if (c.rate)
            preferences().set("rate", c.rate);
        else
            preferences().remove("rate");
        prompts.clear();
        show();
        EXPECT_EQ(prompts, c.expected);
        window.reset();
    }
}

TEST_F(ScannerScreenTest, ScanOpensTheChosenScanAndTheBarButtonsReachTheCoordinator) {
    show();
    EXPECT_EQ(screen->scanButton()->text(), "Scan");
    EXPECT_EQ(screen->navigationItem().titleView, screen->switchButton());
    ASSERT_TRUE(press(screen->scanButton()));
    ASSERT_TRUE(press(screen->switchButton()));
    EXPECT_TRUE(screen->switchButton()->isChecked()); // read out as on by a screen reader
    ASSERT_TRUE(pressWithKey(screen->scanButton()));
    ASSERT_TRUE(press(screen->switchButton()));
    ASSERT_TRUE(press(screen->scanButton()));
    ASSERT_TRUE(press(screen->settingButton()));
    ASSERT_TRUE(press(screen->faqButton()));
    EXPECT_EQ(coordinator->asked, (QStringList{"wifi", "bluetooth", "wifi", "settings", "faq"}));
    EXPECT_EQ(screen->switchButton()->currentImageName(), "NavigationBar/wifi");
}

TEST_F(ScannerScreenTest, ARefusedRadioIsSaidEachTimeBluetoothIsChosenAndNotInWiFiMode) {
    radioState = CentralManagerState::unauthorized;
    show();
    EXPECT_EQ(radiosMade, 0); // Wi-Fi mode needs no radio
    for (int time = 1; time <= 2; ++time) {
        ASSERT_TRUE(press(screen->switchButton()));
        clock->runPending();
        EXPECT_EQ(radiosMade, time);
        ASSERT_NE(alert(), nullptr) << "time " << time;
        EXPECT_EQ(alert()->alertTitle(), "Bluetooth Permission");
        dismissAlert();
        ASSERT_TRUE(press(screen->switchButton())); // back to Wi-Fi
    }
    // The radio kept from Bluetooth mode reports a change while Wi-Fi is chosen: no alert.
    static_cast<SimulatedCentralManager*>(screen->centralManager())->setState(CentralManagerState::poweredOff);
    clock->runPending();
    EXPECT_EQ(alert(), nullptr);
}

} // namespace
