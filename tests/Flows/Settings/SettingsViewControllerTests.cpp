#include "Flows/Settings/ContentSettingsTableViewCell/ContentSettingsTableViewCell.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Flows/Settings/SettingsViewModel.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Localization/Catalogue.h"

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

struct Recorder : SettingsViewModelDelegate {
    void perform(ContentOption option) override { performed.push_back(option); }
    void closeSettings() override { ++closed; }
    std::vector<ContentOption> performed;
    int closed = 0;
};

struct SettingsScreenTest : lumivex::testing::VirtualClockTest {
    void show() {
        recorder = std::make_shared<Recorder>();
        auto viewModel = std::make_shared<SettingsViewModel>(
            std::make_shared<PassthroughSubject<std::vector<SettingsSections>>>(),
            std::vector<SettingsSections>{{{allContentOptions.begin(), allContentOptions.end()}}}, recorder,
            preferences());
        screen = new SettingsViewController(viewModel);
        window = std::make_unique<Window>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    ContentSettingsTableViewCell* row(int index) const {
        return qobject_cast<ContentSettingsTableViewCell*>(screen->tableView()->cellForRow({0, index}));
    }

    std::shared_ptr<Recorder> recorder;
    std::unique_ptr<Window> window;
    SettingsViewController* screen = nullptr;
};

} // namespace

TEST_F(SettingsScreenTest, EightEntriesInOrder) {
    show();
    EXPECT_EQ(screen->titleLabel()->text(), "Settings");
    const char* titles[] = {
        "Rate Us",           "FAQ", "Support", "Privacy Policy", "Terms of Use", "Share with Friends", "Distance",
        "Watch for trackers"};
    const char* icons[] = {"Settings/rateUs", "Settings/howToUse", "Settings/support",  "Settings/privacy",
                           "Settings/terms",  "Settings/shareUs",  "Settings/distance", "Settings/watch"};
    ASSERT_EQ(screen->tableView()->numberOfSections(), 1);
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(row(i), nullptr);
        EXPECT_EQ(row(i)->title(), titles[i]);
        EXPECT_EQ(iconName(allContentOptions[std::size_t(i)]), icons[i]);
        EXPECT_TRUE(ResourceBundle::hasImage(row(i)->row().iconName)) << icons[i];
        EXPECT_TRUE(ResourceBundle::hasImage(row(i)->row().arrowName));
        if (i < 6) {
            EXPECT_TRUE(row(i)->value().isEmpty());
        }
    }
}

TEST_F(SettingsScreenTest, DistanceRowFollowsTheStoredUnit) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    for (const Case& c : {Case{std::nullopt, "Meters"}, Case{0, "Meters"}, Case{1, "Feet"}, Case{2, "Feet"}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never written");
        if (c.stored)
            preferences().set(PreferenceKeys::distance, *c.stored);
        else
            preferences().remove(PreferenceKeys::distance);
        show();
        EXPECT_EQ(row(6)->value(), c.shown);
        EXPECT_EQ(row(6)->accessibleName(), QStringLiteral("Distance: ") + c.shown);
        window.reset();
    }
}

TEST_F(SettingsScreenTest, WatchRowSaysWhetherItIsOn) {
    for (const bool on : {false, true}) {
        preferences().set(PreferenceKeys::watchForTrackers, on);
        show();
        EXPECT_EQ(row(7)->value(), on ? "On" : "Off");
        window.reset();
    }
}

TEST_F(SettingsScreenTest, RowsAndDoneGoToTheCoordinator) {
    show();
    screen->tableView()->selectRow({0, 3});
    screen->tableView()->selectRow({0, 6});
    EXPECT_EQ(recorder->performed, (std::vector<ContentOption>{ContentOption::privacy, ContentOption::distance}));
    ASSERT_TRUE(press(screen->doneButton()));
    EXPECT_EQ(recorder->closed, 1);
    EXPECT_EQ(screen->doneButton()->accessibleName(), "Done");
}

TEST_F(SettingsScreenTest, DoneSpeaksTheUsersLanguage) {
    Catalogue::setLanguage(QStringLiteral("de"));
    show();
    EXPECT_EQ(screen->doneButton()->text(), "Fertig");
    EXPECT_EQ(screen->doneButton()->accessibleName(), "Fertig");
    Catalogue::setLanguage(QString());
}
