#include "Flows/Guide/DetailsGuideViewController.h"
#include "Flows/Guide/GuideTableViewCell.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/Guide/GuideViewModel.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Localization/Catalogue.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

struct SettingsOpener : GuideViewModelDelegate {
    void showSettings() override { ++opened; }
    int opened = 0;
};

struct GuideTest : lumivex::testing::VirtualClockTest {
    void show() {
        opener = std::make_shared<SettingsOpener>();
        screen = new GuideViewController(
            std::make_shared<GuideViewModel>(std::make_shared<PassthroughSubject<bool>>(), opener));
        nav = new NavigationController(screen);
        tabs = new TabBarController();
        tabs->setViewControllers({new ViewController(), nav}, false);
        tabs->setSelectedIndex(1);
        window = std::make_unique<Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        Catalogue::setLanguage({});
        VirtualClockTest::TearDown();
    }
    DetailsGuideViewController* page() const {
        return qobject_cast<DetailsGuideViewController*>(nav->topViewController());
    }

    std::shared_ptr<SettingsOpener> opener;
    std::unique_ptr<Window> window;
    TabBarController* tabs = nullptr;
    NavigationController* nav = nullptr;
    GuideViewController* screen = nullptr;
};

// The document's text, with line breaks and runs of spaces made single spaces.
QString documentText(const QString& path, int* pages) {
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) return {};
    *pages = document.pageCount();
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + QLatin1Char(' ');
    return text.simplified();
}

} // namespace

TEST_F(GuideTest, FourteenTopicsInTheirOrder) {
    show();
    EXPECT_EQ(screen->title(), "Instructions");
    const char* titles[] = {"Televisions and Monitors",
                            "Light Fixtures",
                            "Air Conditioners and Vents",
                            "Plants and Decorations",
                            "Curtains and Blinds",
                            "Bathroom Fixtures",
                            "Types of Hidden Cameras",
                            "Objects to Look Into",
                            "Router",
                            "Smoke Alarms",
                            "Clocks",
                            "Mirrors",
                            "AC Outlets",
                            "Stuffed Toys"};
    const char* pictures[] = {"Guide/tv",
                              "Guide/light",
                              "Guide/airConditioner",
                              "Guide/plants",
                              "Guide/curtains",
                              "Guide/bath",
                              "Guide/typesOfHiddenCameras",
                              "Guide/objectsToLookInto",
                              "Guide/routers",
                              "Guide/smokeSensor",
                              "Guide/clock",
                              "Guide/mirror",
                              "Guide/socket",
                              "Guide/toys"};
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 14);
    for (int row = 0; row < 14; ++row) {
        auto* cell = qobject_cast<GuideTableViewCell*>(screen->tableView()->cellForRow({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->title(), titles[row]);
        EXPECT_FALSE(cell->description().isEmpty());
        const GuideProps guide = props(allGuides[std::size_t(row)]);
        EXPECT_EQ(guide.picture, pictures[row]);
        EXPECT_EQ(guide.document, QString::number(row + 1));
        EXPECT_EQ(guide.arrowPicture, "Guide/arrow ");
        EXPECT_TRUE(ResourceBundle::hasImage(guide.picture)) << pictures[row];
    }
    EXPECT_TRUE(ResourceBundle::hasImage(QStringLiteral("Guide/arrow ")));
}

TEST_F(GuideTest, EveryDocumentOpensWithItsTopicInBothLanguages) {
    for (const char* language : {"en", "de"}) {
        Catalogue::setLanguage(QString::fromLatin1(language));
        for (Guide guide : allGuides) {
            const GuideProps topic = props(guide);
            SCOPED_TRACE(std::string(language) + " " + topic.document.toStdString());
            const QString path =
                ResourceBundle::documentPath(topic.document, QStringLiteral("pdf"), QString::fromLatin1(language));
            ASSERT_TRUE(path.contains(QStringLiteral("/%1/").arg(QString::fromLatin1(language)))) << path.toStdString();
            int pages = 0;
            const QString text = documentText(path, &pages);
            EXPECT_GE(pages, 1);
            EXPECT_TRUE(text.startsWith(topic.title)) << text.left(80).toStdString();
            EXPECT_GT(text.size(), 600) << "an illustrated page or two of advice";
        }
    }
}

TEST_F(GuideTest, SmokeAlarmsOpensDocumentTenInTheUsersLanguage) {
    for (const char* language : {"en", "de"}) {
        Catalogue::setLanguage(QString::fromLatin1(language));
        show();
        screen->tableView()->selectRow({0, 9});
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->title(), props(Guide::smoke).title);
        EXPECT_EQ(page()->pdfName, "10");
        ASSERT_TRUE(page()->pdfView()->hasDocument());
        EXPECT_TRUE(page()->pdfView()->pdfDocument()->getAllText(0).text().simplified().startsWith(page()->title()));
        EXPECT_TRUE(page()->failureLabel()->isHidden());
        window.reset();
    }
}

TEST_F(GuideTest, ThePageOpensFittedAndZoomsWithTheKeyboardAndTheWheel) {
    show();
    screen->tableView()->selectRow({0, 0});
    auto* view = page()->pdfView();
    EXPECT_EQ(view->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    EXPECT_FALSE(view->isZoomLocked());
    // What a screen reader reads: the page's text, not only a scroll bar.
    EXPECT_TRUE(view->accessibleDescription().startsWith(page()->title()))
        << view->accessibleDescription().left(60).toStdString();

    struct Step {
        const char* what;
        std::function<void()> act;
        int change; // +1 larger, -1 smaller, 0 fitted to the width again
    };
    const auto key = [view](int k) { return [view, k] { QTest::keyClick(view, Qt::Key(k), Qt::ControlModifier); }; };
    const Step steps[] = {
        {"Ctrl+plus", key(Qt::Key_Plus), +1},
        {"Ctrl+minus", key(Qt::Key_Minus), -1},
        {"Ctrl+0", key(Qt::Key_0), 0},
        {"Ctrl+wheel",
         [view] {
             QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                               Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(view->viewport(), &wheel);
         },
         +1},
    };
    double before = view->zoomMode() == QPdfView::ZoomMode::Custom ? view->zoomFactor() : 0;
    for (const Step& step : steps) {
        step.act();
        if (step.change == 0) {
            EXPECT_EQ(view->zoomMode(), QPdfView::ZoomMode::FitToWidth) << step.what;
            before = 0;
            continue;
        }
        ASSERT_EQ(view->zoomMode(), QPdfView::ZoomMode::Custom) << step.what;
        if (before > 0) {
            EXPECT_EQ(view->zoomFactor() > before, step.change > 0) << step.what;
        }
        before = view->zoomFactor();
    }
}

TEST_F(GuideTest, LeavingTheTabBringsTheListBack) {
    show();
    screen->tableView()->selectRow({0, 3});
    ASSERT_NE(page(), nullptr);
    tabs->setSelectedIndex(0);
    tabs->setSelectedIndex(1);
    clock->runPending();
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(GuideTest, BackButtonReturnsToTheList) {
    show();
    screen->tableView()->selectRow({0, 2});
    ASSERT_NE(page(), nullptr);
    ASSERT_EQ(page()->navigationItem().leftBarButtonItems.size(), 1u);
    auto* back = qobject_cast<QAbstractButton*>(page()->navigationItem().leftBarButtonItems.front().customView.data());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->accessibleName(), "Back");
    ASSERT_TRUE(press(back));
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(GuideTest, MissingDocumentSaysSoAndTheBackButtonStillWorks) {
    show();
    auto* missing = new DetailsGuideViewController();
    missing->pdfName = QStringLiteral("99");
    nav->pushViewController(missing, false);
    EXPECT_TRUE(console->contains("Failed to load PDF with name: 99"));
    EXPECT_FALSE(missing->failureLabel()->isHidden());
    missing->handleBackButton();
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(GuideTest, SettingsButtonAsksTheCoordinator) {
    show();
    EXPECT_EQ(screen->settingButton()->accessibleName(), "Settings");
    ASSERT_TRUE(press(screen->settingButton()));
    EXPECT_EQ(opener->opened, 1);
    opener.reset();
    ASSERT_TRUE(press(screen->settingButton())); // the coordinator is gone: nothing happens
}
