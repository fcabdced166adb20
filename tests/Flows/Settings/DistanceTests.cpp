#include "Flows/Settings/Distance/DisatanceViewController.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

struct Listener : DistanceViewControllerDelegate {
    void distanceViewControllerWillDisappear() override { ++notified; }
    int notified = 0;
};

struct DistanceTest : lumivex::testing::VirtualClockTest {
    void open() {
        if (!window) {
            window = std::make_unique<Window>();
            presenter = new ViewController();
            window->setRootViewController(presenter);
            window->makeKeyAndVisible();
        }
        screen = new DisatanceViewController(preferences(), listener);
        presenter->present(screen, false);
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    DistanceTableCell* row(int index) const {
        return qobject_cast<DistanceTableCell*>(screen->tableView()->cellForRow({0, index}));
    }
    QString checked() const {
        QStringList rows;
        for (int i = 0; i < 2; ++i)
            if (row(i)->isChecked()) rows << row(i)->unitTitle();
        return rows.join(u',');
    }
    bool isOpen() const { return screen && presenter->presentedViewController() == screen.data(); }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::unique_ptr<Window> window;
    ViewController* presenter = nullptr;
    QPointer<DisatanceViewController> screen;
};

} // namespace

TEST_F(DistanceTest, FreshInstallationChecksMeters) {
    open();
    EXPECT_EQ(screen->titleLabel()->text(), "Distance");
    EXPECT_EQ(row(0)->title, DistanceType::meter);
    EXPECT_EQ(row(1)->title, DistanceType::feet);
    EXPECT_EQ(checked(), "Meters");
    EXPECT_EQ(row(0)->accessibleDescription(), "Selected");
}

TEST_F(DistanceTest, ChoosingAUnitStoresItClosesAndTellsTheSettings) {
    open();
    screen->tableView()->selectRow({0, 1});
    EXPECT_EQ(preferences().integer(PreferenceKeys::distance), 1);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(listener->notified, 1);

    relaunchPreferences();
    open();
    EXPECT_EQ(checked(), "Feet");
    screen->tableView()->selectRow({0, 1}); // the unit already stored
    EXPECT_EQ(preferences().integer(PreferenceKeys::distance), 1);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(listener->notified, 2);
}

TEST_F(DistanceTest, BackChangesNothingButStillTellsTheSettings) {
    preferences().set(PreferenceKeys::distance, 1);
    open();
    EXPECT_EQ(screen->backButton()->accessibleName(), "Back");
    ASSERT_TRUE(press(screen->backButton()));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(preferences().integer(PreferenceKeys::distance), 1);
    EXPECT_EQ(listener->notified, 1);
}

TEST_F(DistanceTest, UnknownStoredValueChecksNothingUntilRepaired) {
    preferences().set(PreferenceKeys::distance, 7);
    open();
    EXPECT_EQ(checked(), "");
    screen->tableView()->selectRow({0, 0});
    EXPECT_EQ(preferences().integer(PreferenceKeys::distance), 0);
}
