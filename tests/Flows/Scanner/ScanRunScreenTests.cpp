// The scan run as a person sees it on both scan screens, each pushed over the scanner home
// screen in a tab on an offscreen window, on the virtual clock: the count with the bars
// hidden, then the list with the bars and the way back.
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModel.h"
#include "Flows/Scanner/WiFiScanner/WiFiScannerViewModel.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/ScanRunView.h"
#include "UI/Localization/L10n.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivex;
using lumivex::testing::press;

namespace {

struct Coordinator final : BluetoothScannerViewModelDelegate, WiFiScannerViewModelDelegate {
    void goBack() override { ++backs; }
    int backs = 0;
};

class ScanRunScreenTest : public lumivex::testing::VirtualClockTest {
  public:
    // What the test reads on either screen.
    struct Shown {
        ScanRunView* run = nullptr;
        ui::TableView* table = nullptr;
        Buttons* back = nullptr;
        std::function<bool()> radioScanning; // none where nothing can be seen of the sweep
    };

    void SetUp() override {
        VirtualClockTest::SetUp();
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
        repository = std::make_shared<DeviceRepository>(*store);
        deviceManager = std::make_unique<DeviceManager>(
            [this](CentralManagerDelegate& d) {
                auto r = std::make_unique<SimulatedCentralManager>(d);
                radio = r.get();
                return r;
            },
            std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(std::nullopt)), repository);
    }
    void TearDown() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock->runPending();
        clock->drainBackground();
        deviceManager.reset();
        repository.reset();
        store.reset();
        VirtualClockTest::TearDown();
    }

    Shown showBluetooth() {
        BluetoothScannerDependencies dependencies{*deviceManager, preferences(), {}, *clock, AlertManager::shared()};
        auto* screen = new BluetoothScannerViewController(
            std::make_shared<BluetoothScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), coordinator),
            std::make_unique<BluetoothScanSession>(*deviceManager, *store, [] { return L10n::scannerUnknown(); }),
            std::move(dependencies));
        pushInATab(screen);
        return {screen->scanRunView(), screen->tableView(), screen->backButton(),
                [this] { return radio->isScanning(); }};
    }
    Shown showWiFi() {
        WiFiScanSession::Names names{[] { return L10n::scannerRouter(); }, [] { return L10n::scannerUnknown(); },
                                     QStringLiteral("Test Laptop 14")};
        // No scanner: nothing is swept outside the test.
        auto session = std::make_unique<WiFiScanSession>(
            *store, *clock, [](LanScannerListener&) { return std::unique_ptr<LanScanner>(); }, std::move(names));
        auto* screen = new WiFiViewController(
            std::make_shared<WiFiScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), coordinator),
            std::move(session), *clock);
        pushInATab(screen);
        return {screen->scanRunView(), screen->tableView(), screen->backButton(), {}};
    }
    void pushInATab(ui::ViewController* screen) {
        nav = new ui::NavigationController(new ui::ViewController);
        tabs = new ui::TabBarController;
        tabs->setViewControllers({nav}, false);
        window = std::make_unique<ui::Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        clock->runPending();
        nav->pushViewController(screen, false);
    }
    void saveScreenshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOTS");
        if (!dir.isEmpty() && window) window->widget()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    std::unique_ptr<CoreDataManager> store;
    std::shared_ptr<DeviceRepository> repository;
    std::unique_ptr<DeviceManager> deviceManager;
    SimulatedCentralManager* radio = nullptr;
    std::shared_ptr<Coordinator> coordinator = std::make_shared<Coordinator>();
    std::unique_ptr<ui::Window> window;
    ui::TabBarController* tabs = nullptr;
    ui::NavigationController* nav = nullptr;
};

TEST_F(ScanRunScreenTest, TheCountRunsFiveSecondsWithTheBarsHiddenThenShowsTheListAndTheWayBack) {
    struct Case {
        const char* screen;
        Shown (ScanRunScreenTest::*show)();
        const char* title;
    };
    const Case cases[] = {
        {"bluetooth", &ScanRunScreenTest::showBluetooth, "Results Bluetooth"},
        {"wifi", &ScanRunScreenTest::showWiFi, "Results Wi-Fi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        coordinator->backs = 0;
        const Shown shown = (this->*c.show)();
        EXPECT_TRUE(nav->isNavigationBarHidden());
        EXPECT_TRUE(shown.run->animationView()->isAnimationPlaying());
        EXPECT_TRUE(shown.table->isHidden());
        // There is no way back while the count runs.
        EXPECT_FALSE(press(shown.back));

        // Ticks fall due a hair after each tenth: the clock is read just past them.
        advance(1e-6);
        for (int percent = 0; percent <= 100; percent += 2) {
            advance(0.1);
            ASSERT_EQ(shown.run->labelNumber()->text(), QStringLiteral("%1%").arg(percent));
            ASSERT_TRUE(shown.run->isCounting()) << percent;
            EXPECT_TRUE(tabs->isTabBarHidden());
            EXPECT_TRUE(nav->isNavigationBarHidden());
            if (percent == 50) saveScreenshot(QStringLiteral("%1-scanning").arg(QLatin1String(c.screen)));
        }
        if (shown.radioScanning) {
            EXPECT_TRUE(shown.radioScanning());
        }

        advance(0.1); // the 52nd tick, 5.2 s after the start
        EXPECT_FALSE(shown.run->isCounting());
        EXPECT_EQ(shown.run->labelNumber()->text(), "100%");
        EXPECT_TRUE(shown.run->animationView()->isHidden());
        EXPECT_FALSE(shown.run->animationView()->isAnimationPlaying());
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_FALSE(tabs->isTabBarHidden());
        EXPECT_FALSE(shown.table->isHidden());
        EXPECT_EQ(nav->navigationBar()->titleText(), QString::fromLatin1(c.title));
        if (shown.radioScanning) {
            EXPECT_FALSE(shown.radioScanning());
        }
        saveScreenshot(QStringLiteral("%1-list").arg(QLatin1String(c.screen)));

        // The count is over for good.
        advance(1.0);
        EXPECT_EQ(shown.run->labelNumber()->text(), "100%");
        if (shown.radioScanning) {
            EXPECT_FALSE(shown.radioScanning());
        }

        ASSERT_TRUE(press(shown.back));
        EXPECT_EQ(coordinator->backs, 1);
        window.reset();
    }
}

TEST_F(ScanRunScreenTest, StopOrEscapeEndsEveryCountAndKeepsWhatWasFound) {
    struct Case {
        const char* screen;
        Shown (ScanRunScreenTest::*show)();
        bool escape;
    };
    const Case cases[] = {
        {"bluetooth", &ScanRunScreenTest::showBluetooth, false},
        {"bluetooth", &ScanRunScreenTest::showBluetooth, true},
        {"wifi", &ScanRunScreenTest::showWiFi, false},
        {"wifi", &ScanRunScreenTest::showWiFi, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.escape ? " by Escape" : " by Stop"));
        const Shown shown = (this->*c.show)();
        advance(1.0 + 1e-6);
        if (radio) radio->advertise({QUuid::createUuid(), QStringLiteral("ESP32-CAM")}, -60);
        ASSERT_NE(shown.run->stopButton(), nullptr);
        EXPECT_EQ(shown.run->stopButton()->text(), "Stop");
        const QString stoodAt = shown.run->labelNumber()->text();
        EXPECT_NE(stoodAt, "0%");
        EXPECT_TRUE(shown.run->stopButton()->isVisible());
        if (c.escape) {
            QWidget* focused = window->widget()->focusWidget();
            QTest::keyClick(focused ? focused : shown.run->stopButton(), Qt::Key_Escape);
        } else {
            ASSERT_TRUE(press(shown.run->stopButton()));
        }
        EXPECT_FALSE(shown.run->isCounting());
        EXPECT_EQ(shown.run->labelNumber()->text(), stoodAt);
        EXPECT_FALSE(shown.table->isHidden());
        EXPECT_FALSE(nav->isNavigationBarHidden());
        if (shown.radioScanning) {
            EXPECT_FALSE(shown.radioScanning());
            // The device heard before the stop is listed.
            int listed = 0;
            for (int s = 0; s < shown.table->numberOfSections(); ++s)
                listed += shown.table->numberOfRows(s);
            EXPECT_EQ(listed, 1);
        }
        advance(6);
        EXPECT_EQ(shown.run->labelNumber()->text(), stoodAt);
        window.reset();
    }
}

} // namespace
