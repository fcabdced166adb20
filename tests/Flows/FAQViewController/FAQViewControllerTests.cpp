#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/FAQViewController/FAQViewModel.h"
#include "Flows/FAQViewController/FAQViews/HowToUseAppViewCell.h"
#include "Flows/FAQViewController/FAQViews/HowToUseViewCell.h"
#include "Flows/FAQViewController/Views/FAQTableViewCell.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Localization/Catalogue.h"

using namespace lumivex;
using lumivex::testing::press;
using lumivex::testing::pressWithKey;
using namespace lumivex::ui;

namespace {

struct FAQTest : lumivex::testing::VirtualClockTest {
    void show() {
        window = std::make_unique<Window>();
        presenter = new ViewController();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        screen = new FAQViewController(std::make_shared<FAQViewModel>(), *clock);
        presenter->present(screen, false);
    }
    void TearDown() override {
        window.reset();
        Catalogue::setLanguage({});
        VirtualClockTest::TearDown();
    }
    void tap(int row) { screen->tableView()->selectRow({0, row}); }

    std::unique_ptr<Window> window;
    ViewController* presenter = nullptr;
    QPointer<FAQViewController> screen;
};

QStringList stepNumbers(TableView* table) {
    QStringList numbers;
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRows(s); ++r)
            if (auto* step = qobject_cast<HowToUseViewCell*>(table->cellForRow({s, r})))
                numbers << step->number();
            else
                numbers << QStringLiteral("intro");
    return numbers;
}

} // namespace

TEST_F(FAQTest, FourTopicsInOrder) {
    show();
    EXPECT_EQ(screen->titleLabel()->text(), "FAQ");
    const char* titles[] = {"Lumivex App Guide", "How to Use the App", "Camera Detection Section",
                            "How to Use Wi-Fi Scanning"};
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 4);
    for (int i = 0; i < 4; ++i) {
        auto* cell = qobject_cast<FAQTableViewCell*>(screen->tableView()->cellForRow({0, i}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->title(), titles[i]);
        EXPECT_TRUE(ResourceBundle::hasImage(cell->row().iconName)) << titles[i];
        EXPECT_TRUE(ResourceBundle::hasImage(cell->row().pictureName)) << titles[i];
    }
    EXPECT_EQ(iconName(FAQOption::second), "FAQ/secnd");
}

TEST_F(FAQTest, PanelSlidesInOverTheWholeScreenAndOutAgain) {
    show();
    tap(0);
    QPointer<LumivexAppGuideView> panel = screen->lumivexAppGuideView;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), screen->view()->rect());
    EXPECT_EQ(panel->contentView()->x(), screen->view()->width()) << "starts out of sight on the right";
    advance(0.15);
    EXPECT_GT(panel->contentView()->x(), 0);
    EXPECT_LT(panel->contentView()->x(), screen->view()->width());
    advance(0.2);
    EXPECT_EQ(panel->contentView()->x(), 0);
    EXPECT_EQ(panel->titleLabel()->text(), "FAQ");
    EXPECT_EQ(panel->topText()->text(), "Lumivex App Guide");
    EXPECT_FALSE(screen->doneButton()->isVisible()) << "the panel covers Done";

    ASSERT_TRUE(press(panel->closeButton()));
    advance(0.35);
    ASSERT_TRUE(panel) << "the screen keeps the closed panel";
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_TRUE(screen->doneButton()->isVisible());
    EXPECT_EQ(panel->closeButton()->accessibleName(), "Back");
}

TEST_F(FAQTest, WalkThroughTurnsOnlyByItsButton) {
    show();
    tap(1);
    advance(0.35);
    auto* walk = screen->howToUseAppView.data();
    ASSERT_NE(walk, nullptr);
    EXPECT_FALSE(walk->collectionView()->isUserScrollEnabled());
    EXPECT_EQ(walk->currentIndex.row, 0);
    EXPECT_EQ(walk->continueButton()->title(), "Next");
    ASSERT_TRUE(press(walk->continueButton()));
    EXPECT_EQ(walk->currentIndex.row, 1);
    EXPECT_EQ(walk->continueButton()->title(), "Next");
    ASSERT_TRUE(pressWithKey(walk->continueButton()));
    EXPECT_EQ(walk->currentIndex.row, 2);
    EXPECT_EQ(walk->continueButton()->title(), "Done");
    EXPECT_EQ(walk->continueButton()->accessibleName(), "Done");
    ASSERT_TRUE(press(walk->continueButton()));
    advance(0.35);
    EXPECT_EQ(walk->parentWidget(), nullptr) << "Done on the last page closes the panel";

    tap(1);
    advance(0.35);
    ASSERT_NE(screen->howToUseAppView.data(), walk);
    EXPECT_EQ(screen->howToUseAppView->currentIndex.row, 0) << "a new walk-through starts at page 1";
    EXPECT_EQ(screen->howToUseAppView->continueButton()->title(), "Next");
}

TEST_F(FAQTest, StepPanelsListTheirSteps) {
    show();
    tap(3);
    advance(0.35);
    EXPECT_EQ(stepNumbers(screen->howToUseWiFiScanningView->tableView()), (QStringList{"1.", "2.", "3.", "4.", "5."}));
    tap(2);
    advance(0.35);
    EXPECT_EQ(stepNumbers(screen->cameraDetectionSectionView->tableView()), (QStringList{"intro", "1.", "2."}));
    auto* first = qobject_cast<HowToUseViewCell*>(screen->cameraDetectionSectionView->tableView()->cellForRow({1, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), "Prepare the Room:");
    // Every step is tall enough for its text.
    for (const DrawnText& text : first->drawnTexts()) {
        EXPECT_GE(text.rect.height(), text.neededSize().height()) << text.text.toStdString();
        EXPECT_LE(text.rect.bottom(), first->height()) << text.text.toStdString();
    }
}

TEST_F(FAQTest, GuideTextStressesTheFirstBluetoothAndWiFiOnly) {
    const QStringList words{QStringLiteral("Bluetooth"), QStringLiteral("Wi-Fi")};
    const QString both = LumivexAppGuideView::emphasised(QStringLiteral("Bluetooth or Wi-Fi, Bluetooth <b>"), words);
    EXPECT_EQ(both.count(QStringLiteral("<span")), 2);
    EXPECT_TRUE(both.endsWith(QStringLiteral(", Bluetooth &lt;b&gt;")));
    const QString noBluetooth = LumivexAppGuideView::emphasised(QStringLiteral("Nur WLAN und Wi-Fi\n\nEnde"), words);
    EXPECT_EQ(noBluetooth.count(QStringLiteral("<span")), 1);
    EXPECT_TRUE(noBluetooth.contains(QStringLiteral("<br><br>")));
}

TEST_F(FAQTest, WalkThroughPictureFollowsTheScreenHeight) {
    EXPECT_EQ(HowToUseAppViewCell::pictureHeight(667, false), 247);
    EXPECT_EQ(HowToUseAppViewCell::pictureHeight(844, false), 397);
    EXPECT_EQ(HowToUseAppViewCell::pictureHeight(1000, true), 210);
}

TEST_F(FAQTest, DoneClosesTheFAQ) {
    show();
    EXPECT_EQ(screen->doneButton()->accessibleName(), "Done");
    ASSERT_TRUE(press(screen->doneButton()));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(FAQTest, GermanCatalogueReachesThePanels) {
    Catalogue::setLanguage(QStringLiteral("de"));
    show();
    tap(1);
    advance(0.35);
    EXPECT_EQ(screen->howToUseAppView->continueButton()->title(), "Weiter");
    tap(3);
    advance(0.35);
    auto* step = qobject_cast<HowToUseViewCell*>(screen->howToUseWiFiScanningView->tableView()->cellForRow({0, 1}));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->title(), "Netzwerk durchsuchen:");
}
