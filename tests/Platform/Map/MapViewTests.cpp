#include "MapTestSupport.h"

#include "Platform/Map/MapView.h"
#include "Support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <random>

using namespace lumivex;
using namespace lumivex::testing;

namespace {

struct Pin final : MapAnnotation {
    Pin(MapCoordinate c, QString name, std::optional<QString> description = std::nullopt)
        : c(c), name(std::move(name)), description(std::move(description)) {}
    MapCoordinate coordinate() const override { return c; }
    std::optional<QString> title() const override { return name; }
    std::optional<QString> subtitle() const override { return description; }
    MapCoordinate c;
    QString name;
    std::optional<QString> description;
};

// A teardrop picture with soft edges, its tip at the point.
QImage pinPicture() {
    QImage image(20, 26, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE7, 0x44, 0x93));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    painter.drawPolygon(QPolygonF({QPointF(4, 14), QPointF(10, 25), QPointF(16, 14)}));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(6, 6, 8, 8));
    return image;
}

struct RecordingDelegate final : MapViewDelegate {
    std::unique_ptr<MapAnnotationView> viewForAnnotation(MapView& map, const MapAnnotationPtr& annotation) override {
        auto view = map.dequeueReusableAnnotationView(QStringLiteral("pin"));
        if (view) {
            ++reused;
            view->setAnnotation(annotation);
            return view;
        }
        ++made;
        view = std::make_unique<MapAnnotationView>(annotation, QStringLiteral("pin"));
        view->setImage(picture);
        view->centerOffset = QPointF(0, -13);
        return view;
    }
    void didSelectAnnotationView(MapView&, MapAnnotationView& view) override {
        log.push_back("select " + view.annotation()->title()->toStdString());
    }
    void didDeselectAnnotationView(MapView&, MapAnnotationView& view) override {
        log.push_back("deselect " + view.annotation()->title()->toStdString());
    }
    void regionDidChangeAnimated(MapView&, bool animated) override {
        ++regionChanges;
        lastAnimated = animated;
    }
    QImage picture = pinPicture();
    int made = 0, reused = 0, regionChanges = 0;
    bool lastAnimated = false;
    std::vector<std::string> log;
};

struct MapViewTest : VirtualClockTest {
    void show(std::set<TileId> tiles = {}) {
        loader = std::make_shared<MemoryTileLoader>(*clock, std::move(tiles));
        map = std::make_unique<MapView>(*clock, loader);
        map->setDelegate(&delegate);
        map->setAttributionText(QString());
        map->resize(390, 600);
        map->show();
        clock->runPending();
    }
    void TearDown() override {
        map.reset();
        loader.reset();
        VirtualClockTest::TearDown();
    }
    QImage frame() { return map->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A frame once the pins drawn on the worker for the map as it is now have arrived.
    QImage settledFrame(MapView* view = nullptr) {
        MapView& m = view ? *view : *map;
        m.grab();
        EXPECT_TRUE(waitUntil([&m] { return m.isPinLayerCurrent(); }));
        return m.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void mouse(QEvent::Type type, QPointF position, qint64 timeMs) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, map->mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(quint64(timeMs));
        QApplication::sendEvent(map.get(), &event);
    }
    void tap(QPointF position) {
        mouse(QEvent::MouseButtonPress, position, 0);
        mouse(QEvent::MouseButtonRelease, position, 50);
    }
    void key(int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &event);
    }
    // The pins' pictures as the map places them: the tip on the point.
    QPoint pictureTopLeft(const MapCoordinate& c) const {
        const QPointF p = map->pointForCoordinate(c);
        return QPoint(int(std::lround(p.x() - 10)), int(std::lround(p.y() - 13 - 13)));
    }

    std::shared_ptr<MemoryTileLoader> loader;
    std::unique_ptr<MapView> map;
    RecordingDelegate delegate;
};

const MapCoordinate moscow{55.75, 37.61};

} // namespace

TEST_F(MapViewTest, RegionSetBeforeLayoutIsShownOnceTheMapHasASize) {
    loader = std::make_shared<MemoryTileLoader>(*clock, std::set<TileId>{});
    map = std::make_unique<MapView>(*clock, loader);
    map->setDelegate(&delegate);
    map->setRegion({moscow, 0.1, 0.1}, true);
    EXPECT_EQ(map->region().center, moscow);
    map->resize(390, 600);
    map->show();
    clock->runPending();
    EXPECT_EQ(delegate.regionChanges, 1);
    CoordinateRegion shown = map->region();
    EXPECT_NEAR(shown.center.latitude, moscow.latitude, 1e-9);
    EXPECT_NEAR(shown.center.longitude, moscow.longitude, 1e-9);
    // At least the region asked for: on a tall map the latitudes just fit.
    EXPECT_NEAR(shown.latitudeDelta, 0.1, 1e-4);
    EXPECT_GT(shown.longitudeDelta, 0.1);

    // An animated move runs on the clock and reports once, animated, when it settles.
    map->setRegion({{48.85, 2.35}, 0.5, 0.5}, true);
    advance(0.1);
    EXPECT_TRUE(map->isAnimating());
    EXPECT_EQ(delegate.regionChanges, 1);
    advance(0.5);
    EXPECT_FALSE(map->isAnimating());
    EXPECT_EQ(delegate.regionChanges, 2);
    EXPECT_TRUE(delegate.lastAnimated);
    EXPECT_NEAR(map->region().center.latitude, 48.85, 1e-9);
    EXPECT_NEAR(map->region().latitudeDelta, 0.5, 0.01);

    // The world view: the map never zooms out past a world as high as the map.
    map->setRegion({{0, 0}, 170, 360}, false);
    EXPECT_NEAR(TileMath::worldSize(map->zoomLevel()), 600, 1e-6);
}

TEST_F(MapViewTest, OnlyPinsInSightGetViewsAndViewsAreReused) {
    show();
    std::vector<MapAnnotationPtr> pins;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j)
            pins.push_back(
                std::make_shared<Pin>(MapCoordinate{55.7 + j * 0.002, 37.55 + i * 0.002}, QString::number(i)));
    map->addAnnotations(pins);
    EXPECT_EQ(map->annotationCount(), 2500u);
    map->setRegion({{55.72, 37.57}, 0.01, 0.01}, false);
    settledFrame();
    EXPECT_GT(map->pinsInLayer(), 50);
    EXPECT_LT(delegate.made, 400);
    EXPECT_EQ(map->annotationViewCount(), std::size_t(delegate.made));

    const int madeBefore = delegate.made;
    map->setCenterCoordinate({55.78, 37.63}, false);
    settledFrame();
    EXPECT_GT(delegate.reused, 50);
    EXPECT_LT(map->annotationViewCount(), 400u);
    EXPECT_LT(delegate.made, 2 * madeBefore);

    map->removeAnnotations(map->annotations());
    EXPECT_EQ(map->annotationCount(), 0u);
    EXPECT_EQ(map->annotationViewCount(), 0u);
}

TEST_F(MapViewTest, TapSelectsThePinInFrontAndTapElsewhereDeselects) {
    show();
    map->setCenter(moscow, 16, false);
    // B lies ten pixels south of A, so its picture is in front where they overlap.
    const MapCoordinate b{moscow.latitude - 0.00012, moscow.longitude};
    auto pinA = std::make_shared<Pin>(moscow, "A");
    auto pinB = std::make_shared<Pin>(b, "B");
    map->addAnnotations({pinA, pinB});
    settledFrame();
    const QPointF tipOfA = map->pointForCoordinate(moscow);
    tap(tipOfA + QPointF(0, -8));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"select B"}));
    EXPECT_EQ(map->selectedAnnotation(), pinB);
    EXPECT_TRUE(map->viewForAnnotation(pinB)->isSelected());
    tap(tipOfA + QPointF(0, -8));
    EXPECT_EQ(delegate.log.size(), 1u);
    tap(QPointF(20, 20));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"select B", "deselect B"}));
    EXPECT_EQ(map->selectedAnnotation(), nullptr);

    // The top of A shows above B: a tap there selects A, drawn in front from then on.
    settledFrame();
    tap(tipOfA + QPointF(0, -24));
    EXPECT_EQ(delegate.log.back(), "select A");
    map->removeAnnotation(pinA);
    EXPECT_EQ(delegate.log.back(), "deselect A");
    EXPECT_EQ(map->selectedAnnotation(), nullptr);
}

TEST_F(MapViewTest, PinsAreDrawnOnceAndMovedWithTheMapUntilItSettlesElsewhere) {
    show();
    map->setCenter(moscow, 15, false);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-0.003, 0.003);
    std::vector<MapAnnotationPtr> pins;
    for (int i = 0; i < 600; ++i)
        pins.push_back(std::make_shared<Pin>(
            MapCoordinate{moscow.latitude + spread(random), moscow.longitude + spread(random)}, QString::number(i)));
    map->addAnnotations(pins);
    settledFrame();
    const std::uint64_t draws = map->pinLayerDraws();
    EXPECT_EQ(map->pinsInLayer(), 600);

    // A drag within the layer's margin moves the pins drawn before.
    mouse(QEvent::MouseButtonPress, {200, 300}, 0);
    for (int step = 1; step <= 10; ++step) {
        mouse(QEvent::MouseMove, {200 - 10.0 * step, 300 - 6.0 * step}, 100 * step);
        frame();
    }
    mouse(QEvent::MouseButtonRelease, {100, 240}, 2000);
    const QImage moved = frame();
    EXPECT_EQ(map->pinLayerDraws(), draws);

    // Exactly what a map opened there at once shows.
    MapView fresh(*clock, loader);
    RecordingDelegate freshDelegate;
    fresh.setDelegate(&freshDelegate);
    fresh.setAttributionText(QString());
    fresh.resize(390, 600);
    fresh.show();
    clock->runPending();
    fresh.setCenter(map->centerCoordinate(), 15, false);
    fresh.addAnnotations(pins);
    EXPECT_EQ(settledFrame(&fresh), moved);

    // A zoom animation asks at once for the layer where it ends and scales the one it has
    // until then.
    map->setCenter(map->centerCoordinate(), 16, true);
    advance(0.1);
    frame();
    EXPECT_EQ(map->pinLayerDraws(), draws + 1);
    advance(1);
    settledFrame();
    EXPECT_EQ(map->pinLayerDraws(), draws + 1);
    // Adding or removing a pin asks for a new layer.
    map->removeAnnotation(pins.front());
    settledFrame();
    EXPECT_EQ(map->pinLayerDraws(), draws + 2);
    EXPECT_EQ(map->pinsInLayer(), 599);
}

TEST_F(MapViewTest, DragPansWithTheFingerAndReportsWhenItSettles) {
    show();
    map->setCenter(moscow, 14, false);
    clock->runPending();
    const int before = delegate.regionChanges;
    mouse(QEvent::MouseButtonPress, {200, 300}, 1000);
    mouse(QEvent::MouseMove, {180, 280}, 1100);
    mouse(QEvent::MouseMove, {150, 250}, 1300);
    mouse(QEvent::MouseButtonRelease, {150, 250}, 1600);
    const QPointF moved = map->pointForCoordinate(moscow);
    EXPECT_NEAR(moved.x(), 195 - 50, 1e-6);
    EXPECT_NEAR(moved.y(), 300 - 50, 1e-6);
    clock->runPending();
    EXPECT_EQ(delegate.regionChanges, before + 1);
    EXPECT_TRUE(delegate.log.empty()); // a drag is not a tap

    // A flick glides on, slowing down, and reports once it stops.
    mouse(QEvent::MouseButtonPress, {200, 300}, 5000);
    mouse(QEvent::MouseMove, {220, 300}, 5010);
    mouse(QEvent::MouseMove, {260, 300}, 5030);
    mouse(QEvent::MouseButtonRelease, {260, 300}, 5040);
    const double afterFlick = map->pointForCoordinate(moscow).x();
    advance(0.2);
    EXPECT_GT(map->pointForCoordinate(moscow).x(), afterFlick + 50);
    EXPECT_EQ(delegate.regionChanges, before + 1);
    advance(3);
    EXPECT_EQ(delegate.regionChanges, before + 2);
}

TEST_F(MapViewTest, WheelDoubleClickAndKeysZoomAndPan) {
    show();
    map->setCenter(moscow, 12, false);
    const QPointF pointer(100, 150);
    const MapCoordinate under = map->coordinateForPoint(pointer);
    QWheelEvent wheel(pointer, map->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(map.get(), &wheel);
    advance(1);
    EXPECT_NEAR(map->zoomLevel(), 13, 1e-9);
    EXPECT_NEAR(map->coordinateForPoint(pointer).latitude, under.latitude, 1e-9);
    EXPECT_NEAR(map->coordinateForPoint(pointer).longitude, under.longitude, 1e-9);

    mouse(QEvent::MouseButtonDblClick, pointer, 100);
    advance(1);
    EXPECT_NEAR(map->zoomLevel(), 14, 1e-9);
    EXPECT_NEAR(map->coordinateForPoint(pointer).longitude, under.longitude, 1e-9);

    key(Qt::Key_Minus);
    advance(1);
    EXPECT_NEAR(map->zoomLevel(), 13, 1e-9);
    const QPointF before = map->pointForCoordinate(under);
    key(Qt::Key_Right);
    advance(1);
    EXPECT_NEAR(map->pointForCoordinate(under).x(), before.x() - 390 / 4.0, 1e-6);
    key(Qt::Key_Down);
    advance(1);
    EXPECT_NEAR(map->pointForCoordinate(under).y(), before.y() - 600 / 4.0, 1e-6);
}

TEST_F(MapViewTest, TilesOnTheirWayShowTheirAncestorOrAGridNeverBlank) {
    std::set<TileId> level2;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            level2.insert({2, x, y});
    show(level2);
    map->setCenter(moscow, 2, false);
    frame();
    ASSERT_TRUE(waitUntil([this] { return map->tileCache().count() >= 6; }));
    frame();
    EXPECT_GE(map->lastFrame().tilesDrawn, 6);

    // Zoomed in two levels: the level-4 tiles do not exist, their level-2 ancestor shows.
    map->setCenter(moscow, 4, false);
    QImage shown = frame();
    EXPECT_EQ(map->lastFrame().tilesDrawn, 0);
    EXPECT_GT(map->lastFrame().tilesFromAncestor, 0);
    EXPECT_EQ(map->lastFrame().gridTiles, 0);
    const TileId ancestor = TileMath::tileForCoordinate(moscow, 2);
    EXPECT_EQ(shown.pixelColor(195, 300), tileColor(ancestor));
    ASSERT_TRUE(waitUntil([this] {
        const auto asked = loader->asked();
        return std::any_of(asked.begin(), asked.end(), [](const TileId& t) { return t.z == 4; });
    }));

    // Far away, where nothing was ever loaded: the grid.
    map->setCenter({-40, -100}, 6, false);
    shown = frame();
    EXPECT_EQ(map->lastFrame().tilesFromAncestor, 0);
    EXPECT_GT(map->lastFrame().gridTiles, 0);
    EXPECT_EQ(shown.pixelColor(195, 301), QColor(0xEC, 0xE8, 0xE1));
}

TEST_F(MapViewTest, PinsInSightArePressableButtonsForAssistiveTechnologies) {
    show();
    map->setCenter(moscow, 16, false);
    // C lies a kilometre south, well out of sight.
    auto pinA = std::make_shared<Pin>(moscow, "A");
    auto pinB = std::make_shared<Pin>(MapCoordinate{moscow.latitude, moscow.longitude + 0.001}, "B");
    auto pinC = std::make_shared<Pin>(MapCoordinate{moscow.latitude - 0.01, moscow.longitude}, "C");
    map->addAnnotations({pinA, pinB, pinC});
    settledFrame();

    QAccessibleInterface* mapInterface = QAccessible::queryAccessibleInterface(map.get());
    ASSERT_NE(mapInterface, nullptr);
    const auto buttons = [&] {
        std::vector<QAccessibleInterface*> found;
        for (int i = 0; i < mapInterface->childCount(); ++i)
            if (auto* child = mapInterface->child(i); child && child->role() == QAccessible::Button)
                found.push_back(child);
        return found;
    };
    auto pins = buttons();
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0]->text(QAccessible::Name), "A");
    EXPECT_EQ(pins[1]->text(QAccessible::Name), "B");
    EXPECT_EQ(mapInterface->indexOfChild(pins[1]), mapInterface->childCount() - 1);
    EXPECT_EQ(pins[1]->parent(), mapInterface);
    // Where a screen reader points is where the picture is drawn.
    const QPoint tipOfB = map->mapToGlobal(map->pointForCoordinate(pinB->coordinate()).toPoint());
    EXPECT_TRUE(pins[1]->rect().adjusted(0, 0, 0, 14).contains(tipOfB));

    // Pressing is a tap: it selects the pin and tells the delegate.
    pins[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"select B"}));
    EXPECT_TRUE(pins[1]->state().selected);
    EXPECT_FALSE(pins[0]->state().selected);

    // A pin that leaves the map leaves the tree; the same pin keeps its interface.
    map->removeAnnotation(pinA);
    settledFrame();
    pins = buttons();
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0]->text(QAccessible::Name), "B");
    EXPECT_TRUE(pins[0]->state().selected);
}

TEST_F(MapViewTest, TabGoesFromPinToPinInReadingOrderAndEnterSelects) {
    // A control before the map and one after it, as on the map screen.
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* before = new QPushButton(QStringLiteral("before"));
    auto* view = new MapView(*clock, std::make_shared<MemoryTileLoader>(*clock, std::set<TileId>{}));
    auto* after = new QPushButton(QStringLiteral("after"));
    before->setObjectName(QStringLiteral("before"));
    after->setObjectName(QStringLiteral("after"));
    column->addWidget(before);
    column->addWidget(view, 1);
    column->addWidget(after);
    view->setDelegate(&delegate);
    view->setAttributionText(QString());
    host.resize(390, 600);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    view->setCenter(moscow, 16, false);
    clock->runPending();
    // Read top to bottom, then left to right: north before south, west before east.
    auto north = std::make_shared<Pin>(MapCoordinate{moscow.latitude + 0.0008, moscow.longitude}, "N",
                                       QStringLiteral("Dome camera over the entrance"));
    auto west = std::make_shared<Pin>(MapCoordinate{moscow.latitude, moscow.longitude - 0.001}, "W");
    auto east = std::make_shared<Pin>(MapCoordinate{moscow.latitude, moscow.longitude + 0.001}, "E");
    view->addAnnotations({east, north, west});
    settledFrame(view);

    before->setFocus(Qt::TabFocusReason);
    auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };
    auto where = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        if (focus != view) return focus ? focus->objectName().toStdString() : "none";
        const auto pin = view->focusedAnnotation();
        return pin ? "pin " + pin->title()->toStdString() : "map";
    };
    std::vector<std::string> forward{where()};
    for (int i = 0; i < 5; ++i) {
        tab();
        forward.push_back(where());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"before", "map", "pin N", "pin W", "pin E", "after"}));
    std::vector<std::string> back;
    for (int i = 0; i < 5; ++i) {
        tab(Qt::ShiftModifier);
        back.push_back(where());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"pin E", "pin W", "pin N", "map", "before"}));

    // The focused pin has its ring, and screen readers hear it by the catalogue's words.
    tab();
    tab();
    ASSERT_EQ(view->focusedAnnotation(), north);
    const QImage ringed = view->grab().toImage();
    const QPoint tip = view->pointForCoordinate(north->coordinate()).toPoint();
    bool ring = false;
    for (int dx = -20; dx <= 20 && !ring; ++dx)
        for (int dy = -45; dy <= 10 && !ring; ++dy)
            ring = ringed.pixelColor(tip + QPoint(dx, dy)) == QColor(0x00, 0x58, 0xCC);
    EXPECT_TRUE(ring);
    QAccessibleInterface* mapInterface = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* focused = nullptr;
    for (int i = 0; i < mapInterface->childCount(); ++i)
        if (auto* child = mapInterface->child(i); child && child->state().focused) focused = child;
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Dome camera over the entrance"));
    EXPECT_EQ(focused->text(QAccessible::Description), QStringLiteral("N"));

    // Enter selects the pin the keyboard is on, as a tap would; arrows still move the map.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"select N"}));
    tab();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"select N", "deselect N", "select W"}));
}

TEST_F(MapViewTest, TilesInSightStayWhenTheyOutgrowTheMemoryBudgetAndAreAskedForOnce) {
    // Tiles of twice the size on a large screen: more in sight than the budget holds.
    std::set<TileId> level5;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            level5.insert({5, x, y});
    loader = std::make_shared<MemoryTileLoader>(*clock, level5, 0, 19, 2 * TileMath::tileSize);
    map = std::make_unique<MapView>(*clock, loader);
    map->setAttributionText(QString());
    // Not shown: frames are painted only when the test asks, so that a map that keeps asking
    // for its own tiles fails the test instead of spinning in the event loop.
    map->resize(2560, 1440);
    frame();
    map->setCenter(moscow, 5, false);
    const auto inSight = [this] {
        const auto& f = map->lastFrame();
        return f.tilesDrawn + f.tilesFromAncestor + f.tilesFromChildren + f.gridTiles;
    };
    ASSERT_TRUE(waitUntil([&] {
        frame();
        return map->lastFrame().tilesDrawn == inSight();
    }));
    EXPECT_GT(map->tileCache().bytes(), map->tileCache().maxBytes());
    const std::uint64_t asked = loader->startedCount();
    for (int i = 0; i < 5; ++i) {
        frame();
        clock->waitUntil([] { return false; }, 20);
    }
    EXPECT_EQ(loader->startedCount(), asked);
    EXPECT_EQ(map->lastFrame().tilesDrawn, inSight());

    // Elsewhere, the tiles no longer in sight make room again.
    map->setCenter({-33.9, 18.4}, 5, false);
    ASSERT_TRUE(waitUntil([&] {
        frame();
        return map->lastFrame().tilesDrawn == inSight();
    }));
    frame();
    EXPECT_LE(map->tileCache().bytes(),
              map->tileCache().maxBytes() + qint64(inSight()) * 4 * TileMath::tileSize * TileMath::tileSize * 4);
}
