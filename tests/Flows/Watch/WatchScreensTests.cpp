#include "Flows/Settings/Watch/WatchSettingsViewController.h"
#include "Flows/Watch/WatchAlertViewController.h"
#include "Flows/Watch/WatchBanner.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/Watch/WatchEngine.h"
#include "Platform/Map/MapTestSupport.h"
#include "Platform/Map/MapView.h"
#include "Platform/UI/Window.h"
#include "Support/ClippedText.h"
#include "Support/TestSupport.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Localization/Catalogue.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTest>

namespace lumivex::testing {
namespace {

const QDateTime t0 = QDateTime::fromString(QStringLiteral("2026-03-02T06:00:00Z"), Qt::ISODate);

// Presses `target` as a person would: scrolled into sight, then a click at its centre, which
// must land on it (nothing covers it).
void press(QWidget* target) {
    ASSERT_NE(target, nullptr);
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(target);
    ASSERT_TRUE(target->isVisible());
    QWidget* top = target->window();
    const QPoint centre = target->mapTo(top, target->rect().center());
    QWidget* hit = top->childAt(centre);
    ASSERT_TRUE(hit == target || target->isAncestorOf(hit))
        << "covered by " << (hit ? hit->metaObject()->className() : "nothing");
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, centre));
}

// A Find My tag that followed the user from home (a position) over a café (a network only) to
// the office (a position), with the sightings the watch stored on the way.
class WatchAlertScreenTest : public VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        auto opened = SightingStore::open(tempDir->filePath(QStringLiteral("Korvanta.sqlite")), {});
        ASSERT_TRUE(opened);
        store = std::move(*opened);
        engine = std::make_unique<WatchEngine>(*store, nullptr);
        AdvertisementData data;
        data.manufacturerData[0x004C] =
            QByteArray::fromHex("121910") + QByteArray(22, 'k') + QByteArray::fromHex("0100");
        tag = WatchReading{RadioPeripheral{QUuid::fromString(QStringLiteral("{aaaa0000-0000-0000-0000-00000000000a}")),
                                           std::nullopt, std::make_shared<const AdvertisementData>(data)},
                           -58};
        const WatchPlace home{WatchPlace::Position{52.52, 13.405, 25},
                              QStringLiteral("aa:bb:cc:00:00:01 192.168.1.0/24")};
        const WatchPlace cafe{std::nullopt, QStringLiteral("aa:bb:cc:00:00:02 10.0.0.0/24")};
        const WatchPlace office{WatchPlace::Position{52.507, 13.45, 20},
                                QStringLiteral("aa:bb:cc:00:00:03 172.16.5.0/24")};
        for (int m = 0; m <= 90; m += 5) {
            auto raised = engine->recordScan({tag}, t0.addSecs(m * 60), m < 40 ? home : m < 70 ? cafe : office);
            ASSERT_TRUE(raised);
            for (const auto& a : *raised)
                tracker = a.tracker.id;
        }
        ASSERT_NE(tracker, 0);
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    void show(int width, int height, std::shared_ptr<TileLoader> tiles = nullptr) {
        WatchAlertViewController::Dependencies deps{*store,
                                                    [this](std::int64_t id) { return engine->markMine(id); },
                                                    clock,
                                                    std::move(tiles),
                                                    [this](const WatchTracker& t) { found.push_back(t.radioId); },
                                                    [] { return t0.addSecs(95 * 60); }};
        screen = new WatchAlertViewController(tracker, deps);
        window = std::make_unique<ui::Window>();
        window->widget()->resize(width, height);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        clock->runPending();
    }

    std::unique_ptr<SightingStore> store;
    std::unique_ptr<WatchEngine> engine;
    WatchReading tag;
    std::int64_t tracker = 0;
    std::vector<QUuid> found;
    WatchAlertViewController* screen = nullptr;
    std::unique_ptr<ui::Window> window;
};

TEST_F(WatchAlertScreenTest, ShowsTheSightingsInTimeOrderTheReasonsAndTheTrail) {
    show(390, 844);
    EXPECT_TRUE(screen->headlineLabel()->text().startsWith(QStringLiteral("A Find My tracker")));
    EXPECT_TRUE(screen->sinceLabel()->text().startsWith(QStringLiteral("Traveling with you since ")));
    // Three stays, oldest first: home (trail stop 1), the café's network, the office (stop 2).
    ASSERT_EQ(screen->sightingLabels().size(), 3u);
    EXPECT_TRUE(screen->sightingLabels()[0]->text().contains(QStringLiteral("1. 52.52000, 13.40500")));
    EXPECT_TRUE(screen->sightingLabels()[1]->text().contains(QStringLiteral("network 10.0.0.0/24")));
    EXPECT_TRUE(screen->sightingLabels()[2]->text().contains(QStringLiteral("2. 52.50700, 13.45000")));
    EXPECT_TRUE(screen->sightingLabels()[0]->text().contains(QStringLiteral("away from its owner")));
    ASSERT_EQ(screen->trail().size(), 2u);
    EXPECT_EQ(screen->trail()[1].latitude, 52.507);
    ASSERT_FALSE(screen->reasonLabels().empty());
    EXPECT_TRUE(screen->reasonLabels()[0]->text().contains(QStringLiteral("Find My")));
    // No tile source here: the screen says why there is no map instead of an empty box.
    EXPECT_EQ(screen->mapView(), nullptr);
}

// The dashed line joins the stops but leaves their pins, and so their numbers, uncovered.
TEST_F(WatchAlertScreenTest, TheTrailLineStopsAtThePinsEdges) {
    show(390, 844, std::make_shared<MemoryTileLoader>(*clock, std::set<TileId>{}));
    MapView* map = screen->mapView();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(screen->trailView(), nullptr);
    QImage layer(screen->trailView()->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    screen->trailView()->render(&layer, {}, {}, QWidget::RenderFlags());
    const QPointF home = map->pointForCoordinate({screen->trail()[0].latitude, screen->trail()[0].longitude});
    const QPointF office = map->pointForCoordinate({screen->trail()[1].latitude, screen->trail()[1].longitude});
    const auto paintedNear = [&](QPointF at, int radius) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p = (at + QPointF(dx, dy)).toPoint();
                if (dx * dx + dy * dy <= radius * radius && layer.rect().contains(p) && qAlpha(layer.pixel(p)) > 0)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(paintedNear(home, 11));
    EXPECT_FALSE(paintedNear(office, 11));
    // Between the stops the line is there.
    EXPECT_TRUE(paintedNear((home + office) / 2, 6));
}

TEST_F(WatchAlertScreenTest, ItsMineIsKeptAndFindItFollowsTheTrackersRadio) {
    show(320, 568);
    press(screen->findButton());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], tag.peripheral.identifier);

    press(screen->mineButton());
    EXPECT_EQ(screen->statusLabel()->text(), QStringLiteral("Marked as yours: it will not warn you again."));
    EXPECT_TRUE(store->tracker(tracker)->value().mine);
    EXPECT_EQ(screen->mineButton()->title(), QStringLiteral("Not mine"));
    // The next day's commute stays quiet.
    auto raised = engine->recordScan({tag}, t0.addDays(1), WatchPlace{std::nullopt, QStringLiteral("x 1.0.0.0/8")});
    ASSERT_TRUE(raised);
    EXPECT_TRUE(raised->empty());

    press(screen->mineButton());
    EXPECT_FALSE(store->tracker(tracker)->value().mine);
    QCoreApplication::processEvents(); // the layout takes in the last texts
    EXPECT_EQ(clippedTexts(window->widget()).join(u'\n').toStdString(), "");
}

TEST_F(WatchAlertScreenTest, GermanAtThePhonesSizeCutsNothing) {
    Catalogue::setLanguage(QStringLiteral("de"));
    show(320, 568);
    EXPECT_EQ(screen->findButton()->title(), QStringLiteral("Finden"));
    EXPECT_EQ(screen->mineButton()->title(), QStringLiteral("Gehört mir"));
    QCoreApplication::processEvents(); // the layout takes in the last texts
    EXPECT_EQ(clippedTexts(window->widget()).join(u'\n').toStdString(), "");
    Catalogue::setLanguage(QString());
}

class WatchSettingsScreenTest : public VirtualClockTest {
  protected:
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    void show() {
        WatchSettingsViewController::Actions actions;
        actions.isEnabled = [this] { return preferences().boolValue(PreferenceKeys::watchForTrackers); };
        actions.setEnabled = [this](bool on) { preferences().set(PreferenceKeys::watchForTrackers, on); };
        actions.clearSightings = [this]() -> Status {
            ++clears;
            return clearResult;
        };
        screen = new WatchSettingsViewController(actions);
        window = std::make_unique<ui::Window>();
        window->widget()->resize(320, 568);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    int clears = 0;
    Status clearResult;
    WatchSettingsViewController* screen = nullptr;
    std::unique_ptr<ui::Window> window;
};

TEST_F(WatchSettingsScreenTest, OffUntilSwitchedOnAndClearingSaysWhatHappened) {
    show();
    EXPECT_FALSE(screen->watchSwitch()->isChecked());
    EXPECT_TRUE(screen->descriptionLabel()->text().contains(QStringLiteral("deleted after 30 days")));
    press(screen->watchSwitch());
    EXPECT_TRUE(preferences().boolValue(PreferenceKeys::watchForTrackers));
    // A screen reader's "Toggle" flips it without a click.
    screen->watchSwitch()->toggle();
    EXPECT_FALSE(preferences().boolValue(PreferenceKeys::watchForTrackers));

    press(screen->clearButton());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(screen->statusLabel()->text(), QStringLiteral("Tracker sightings cleared."));
    clearResult = Error::make(StoreReason::readOnly, QStringLiteral("The store is read-only."));
    press(screen->clearButton());
    EXPECT_TRUE(screen->statusLabel()->text().startsWith(
        QStringLiteral("The sightings could not be cleared: The store is read-only.")));
    QCoreApplication::processEvents(); // the layout takes in the last texts
    EXPECT_EQ(clippedTexts(window->widget()).join(u'\n').toStdString(), "");
}

TEST(WatchBannerTest, ShowOpensTheAlertAndAProblemNeverHidesAnAlert) {
    QWidget top;
    top.resize(320, 100);
    auto* banner = new WatchBanner(&top);
    banner->resize(320, 80);
    top.show();
    EXPECT_FALSE(banner->isVisible());
    int shown = 0;
    banner->showAlert(QStringLiteral("A tracker seems to travel with you."), [&] { ++shown; });
    banner->showProblem(QStringLiteral("Watching for trackers cannot scan: off"));
    EXPECT_EQ(banner->textLabel()->text(), QStringLiteral("A tracker seems to travel with you."));
    press(banner->showButton());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(banner->isVisible());
    banner->showProblem(QStringLiteral("Watching for trackers cannot scan: off"));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(banner->showButton()->isVisible());
    banner->showProblem(QString());
    EXPECT_FALSE(banner->isVisible());
}

} // namespace
} // namespace lumivex::testing
