#include "Flows/Map/MapViewController.h"
#include "Flows/Map/MapViewModel.h"
#include "Flows/Map/Views/CustomAnnotationView.h"
#include "Flows/Scanner/BluetoothScanner/DeviceScannerViewModel.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/HttpClient.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Map/GeodesicDistance.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Alert/AlertManager.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMouseEvent>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

// No tiles at all: the map shows its grid.
class NoTiles final : public TileLoader {
  public:
    explicit NoTiles(Scheduler& scheduler) : TileLoader(scheduler, 2, QStringLiteral("no-tiles")) { startWorker(); }
    ~NoTiles() override { stopWorker(); }

  private:
    void startLoading(const TileId& tile) override { finishLoading(tile, QImage()); }
};

class NoStore final : public Repository {
  public:
    std::vector<DevicePtr> fetchAll() override { return {}; }
    Status create(const Device&) override { return {}; }
    Status update(const Device&) override { return {}; }
    Status deleteDevice(const Device&) override { return {}; }
};

const GeoLocation here{55.75, 37.61};

struct MapScreenTest : lumivex::testing::VirtualClockTest {
    struct Request {
        std::string boundingBox;
        OverpassClient::Completion completion;
    };

    void SetUp() override {
        VirtualClockTest::SetUp();
        devices = std::make_unique<DeviceManager>(
            [](CentralManagerDelegate& d) { return std::make_unique<SimulatedCentralManager>(d); },
            std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(std::nullopt)),
            std::make_shared<NoStore>());
    }
    void TearDown() override {
        window.reset();
        devices.reset();
        VirtualClockTest::TearDown();
    }

    void show(std::optional<GeoLocation> position = here,
              LocationAuthorizationStatus status = LocationAuthorizationStatus::authorizedWhenInUse) {
        MapViewController::Dependencies dependencies{
            *devices,
            std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(position, status)),
            [position, status] { return std::make_shared<FixedLocationService>(position, status); },
            [this](const std::string& box, OverpassClient::Completion completion) {
                requests.push_back({box, std::move(completion)});
            },
            std::make_shared<NoTiles>(*clock),
            preferences(),
            AlertManager::shared(),
            *clock,
        };
        screen = new MapViewController(std::make_shared<MapViewModel>(), std::move(dependencies));
        nav = new NavigationController(screen);
        window = std::make_unique<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        clock->runPending();
        clock->drainBackground();
        clock->runPending();
    }
    // Answers request i as the HTTP client does: from another thread, then the main queue.
    void answer(std::size_t i, CamerasFetchResult result) {
        std::thread([completion = requests.at(i).completion, result = std::move(result)]() mutable {
            completion(std::move(result));
        }).join();
        clock->runPending();
    }
    // One list as the device manager would publish it; the map takes it within a frame.
    void publish(const std::vector<std::pair<DevicePtr, bool>>& list) {
        std::vector<DeviceTrackedModel> models;
        for (const auto& [device, tracked] : list)
            models.push_back({device, tracked});
        published = std::make_unique<DeviceList>(models);
        devices->allDevices.send({DeviceListUpdate::Kind::rebuilt, 0, published.get()});
        clock->advance(DeviceScannerViewModel::listSeconds);
    }
    // The pins on the map by title, in the order they were added.
    QStringList pinsOnMap() const {
        QStringList titles;
        for (const auto& a : screen->mapView()->annotations())
            titles << a->title().value_or(QStringLiteral("<none>"));
        return titles;
    }
    static DevicePtr device(const char* name, std::optional<Location> location = std::nullopt) {
        return std::make_shared<Device>(QUuid::createUuid(), QString::fromLatin1(name), -60, location);
    }
    void cameras(std::size_t request, std::vector<Camera> list) { answer(request, std::move(list)); }

    std::unique_ptr<DeviceManager> devices;
    std::unique_ptr<DeviceList> published;
    std::unique_ptr<Window> window;
    NavigationController* nav = nullptr;
    MapViewController* screen = nullptr;
    std::vector<Request> requests;
};

} // namespace

TEST_F(MapScreenTest, FirstFixCentresTheMapAndLoadsTheCamerasAround) {
    show();
    EXPECT_EQ(nav->topViewController()->title(), "Map");
    EXPECT_EQ(screen->mapText()->text(), QString::fromUtf8("Map data © OpenStreetMap contributors"));
    ASSERT_TRUE(screen->userLocation);
    EXPECT_EQ(*screen->userLocation, (MapCoordinate{55.75, 37.61}));
    ASSERT_TRUE(screen->initialRegion);
    EXPECT_EQ(*screen->initialRegion, (CoordinateRegion{{55.75, 37.61}, 0.1, 0.1}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].boundingBox, "55.7,37.56,55.8,37.66");
    advance(1);
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, 55.75, 1e-9);
    // At least the 0.1 by 0.1 degrees asked for, one of them exactly.
    const CoordinateRegion shown = screen->mapView()->region();
    EXPECT_GE(shown.latitudeDelta, 0.1 - 1e-3);
    EXPECT_GE(shown.longitudeDelta, 0.1 - 1e-9);
    EXPECT_LT(std::min(std::abs(shown.latitudeDelta - 0.1), std::abs(shown.longitudeDelta - 0.1)), 1e-3);

    cameras(0, {{42, 55.751, 37.612, "Entrance"}, {43, 55.749, 37.605, std::nullopt}});
    EXPECT_EQ(pinsOnMap(), (QStringList{"Camera 42", "Camera 43"}));
    EXPECT_EQ(screen->cameraAnnotations.front()->subtitle(), QStringLiteral("Entrance"));
    EXPECT_EQ(screen->cameraAnnotations.front()->cameraID, 42);
    EXPECT_FALSE(screen->cameraAnnotations.front()->isMyAnnotation);
    EXPECT_FALSE(screen->positionNotice()->isVisible());
    EXPECT_FALSE(screen->camerasNotice()->isVisible());
    // Camera pins look like cameras.
    auto view = screen->viewForAnnotation(*screen->mapView(), screen->cameraAnnotations.front());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->reuseIdentifier(), "CustomAnnotationView");
    EXPECT_EQ(static_cast<CustomAnnotationView&>(*view).imageName(), "Map/camera");
    EXPECT_FALSE(view->image().isNull());
}

TEST_F(MapScreenTest, FiltersShowTheirListsAndPinsArriveWhateverTheFilter) {
    show();
    auto mine = device("Earbuds", Location{55.76, 37.62});
    publish({{mine, true}, {device("Stranger", Location{1, 1}), false}});
    cameras(0, {{1, 55.75, 37.61, std::nullopt}});
    EXPECT_TRUE(screen->showAllButton()->isSelected());
    EXPECT_EQ(pinsOnMap(), (QStringList{"Earbuds", "Camera 1"}));

    struct Case {
        ChooseButton* button;
        AnnotationFilter filter;
        QStringList pins;
    };
    const Case cases[] = {
        {screen->showCamerasButton(), AnnotationFilter::cameras, {"Camera 1"}},
        {screen->showMyAnnotationsButton(), AnnotationFilter::myAnnotations, {"Earbuds"}},
        {screen->showAllButton(), AnnotationFilter::all, {"Earbuds", "Camera 1"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(press(c.button));
        EXPECT_EQ(screen->currentFilter, c.filter);
        EXPECT_EQ(pinsOnMap(), c.pins);
        for (auto* b : {screen->showAllButton(), screen->showCamerasButton(), screen->showMyAnnotationsButton()})
            EXPECT_EQ(b->isSelected(), b == c.button);
    }
    // Pressing the chosen button again keeps it chosen.
    ASSERT_TRUE(press(screen->showAllButton()));
    EXPECT_TRUE(screen->showAllButton()->isSelected());

    // Under "My Devices" a camera answer still puts its pins on the map at once...
    ASSERT_TRUE(press(screen->showMyAnnotationsButton()));
    screen->mapView()->setRegion({{56.5, 38.5}, 0.1, 0.1}, false);
    advance(1);
    EXPECT_EQ(requests.size(), 1u); // no load under "My Devices"
    screen->loadCameras(56.5, 38.5, 0.1, 0.1);
    cameras(1, {{2, 56.5, 38.5, std::nullopt}});
    EXPECT_EQ(pinsOnMap(), (QStringList{"Earbuds", "Camera 2"}));
    // ...until the filter is applied again.
    ASSERT_TRUE(press(screen->showMyAnnotationsButton()));
    EXPECT_EQ(pinsOnMap(), (QStringList{"Earbuds"}));

    // Leaving the tab takes the pins away and deselects the buttons; coming back restores them.
    nav->pushViewController(new ViewController(), false);
    EXPECT_TRUE(pinsOnMap().isEmpty());
    EXPECT_FALSE(screen->showMyAnnotationsButton()->isSelected());
    nav->popViewController(false);
    EXPECT_EQ(pinsOnMap(), (QStringList{"Earbuds"}));
    EXPECT_TRUE(screen->showMyAnnotationsButton()->isSelected());
}

TEST_F(MapScreenTest, ButtonsWorkThroughAccessibilityAsWithAMouse) {
    show();
    cameras(0, {{1, 55.75, 37.61, std::nullopt}});
    for (auto* button : {screen->showAllButton(), screen->showCamerasButton(), screen->showMyAnnotationsButton()})
        EXPECT_FALSE(button->accessibleName().isEmpty());
    EXPECT_EQ(screen->showMyAnnotationsButton()->accessibleName(), "My Devices");
    QAccessibleInterface* cameras = QAccessible::queryAccessibleInterface(screen->showCamerasButton());
    ASSERT_TRUE(cameras && cameras->actionInterface());
    const QStringList actions = cameras->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    cameras->actionInterface()->doAction(actions.front());
    EXPECT_EQ(screen->currentFilter, AnnotationFilter::cameras);
    EXPECT_TRUE(cameras->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(screen->showAllButton())->state().checked);
    EXPECT_EQ(screen->infoView()->closeButton->accessibleName(), "Close");
}

TEST_F(MapScreenTest, DevicePinsFollowTheTrackedDevices) {
    show();
    const Location spot{55.76, 37.62};
    auto first = device("One", spot), second = device("Two", spot), nowhere = device("Nowhere");
    publish({{device("Untracked", spot), false}, {first, true}, {second, true}, {nowhere, true}});
    ASSERT_EQ(screen->myAnnotations.size(), 2u);
    EXPECT_EQ(screen->addedDeviceIDs, (std::set<QUuid>{first->id, second->id, nowhere->id}));
    // Two devices at the same spot are spread apart, each within half a thousandth of a degree.
    const MapCoordinate a = screen->myAnnotations[0]->coordinate(), b = screen->myAnnotations[1]->coordinate();
    EXPECT_NE(a, b);
    for (const MapCoordinate& c : {a, b})
        EXPECT_LE(std::hypot(c.latitude - spot.latitude, c.longitude - spot.longitude), 0.0005 + 1e-12);
    EXPECT_EQ(screen->myAnnotations[0]->subtitle(), first->id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(screen->myAnnotations[0]->cameraID, -1);
    EXPECT_TRUE(screen->myAnnotations[0]->isMyAnnotation);
    auto view = screen->viewForAnnotation(*screen->mapView(), screen->myAnnotations[0]);
    EXPECT_EQ(static_cast<CustomAnnotationView&>(*view).imageName(), "Map/chekmark");

    // A later list changes nothing for devices already on the map, even with a position now.
    nowhere->location = spot;
    publish({{first, true}, {second, true}, {nowhere, true}});
    EXPECT_EQ(screen->myAnnotations.size(), 2u);
    // A device no longer tracked leaves the map and both lists; the one without a pin stays.
    publish({{first, true}});
    EXPECT_EQ(pinsOnMap(), (QStringList{"One"}));
    EXPECT_EQ(screen->allAnnotations.size(), 1u);
    EXPECT_EQ(screen->addedDeviceIDs, (std::set<QUuid>{first->id, nowhere->id}));
}

TEST_F(MapScreenTest, PromptCardAppearsWithTheNextListUnderMyDevices) {
    show();
    EXPECT_FALSE(screen->promptView()->isVisible());
    ASSERT_TRUE(press(screen->showMyAnnotationsButton()));
    EXPECT_FALSE(screen->promptView()->isVisible()); // not at the tap itself
    publish({{device("Stranger", Location{1, 1}), false}});
    EXPECT_TRUE(screen->promptView()->isVisible());
    EXPECT_TRUE(screen->promptView()->titleLabel->text().startsWith("This screen displays and tracks \n"));
    ASSERT_TRUE(press(screen->showAllButton()));
    EXPECT_FALSE(screen->promptView()->isVisible());
    ASSERT_TRUE(press(screen->showMyAnnotationsButton()));
    publish({});
    EXPECT_TRUE(screen->promptView()->isVisible());
    publish({{device("Mine", Location{55.75, 37.61}), true}});
    EXPECT_FALSE(screen->promptView()->isVisible());
    // Under "All" an empty list hides the card too.
    ASSERT_TRUE(press(screen->showAllButton()));
    publish({});
    EXPECT_FALSE(screen->promptView()->isVisible());
}

TEST_F(MapScreenTest, DistanceCardGivesTheDistanceInTheChosenUnit) {
    struct Case {
        double meters;
        int unit;
        const char* text;
    };
    const Case cases[] = {
        {1234.4, 0, "1234 m"}, {12.0, 1, "39 ft"}, {100.0, 1, "328 ft"}, {0.4, 0, "0 m"}, {100.0, 7, "328 ft"}};
    for (const auto& c : cases)
        EXPECT_EQ(MapViewController::distanceText(c.meters, c.unit), QString::fromLatin1(c.text)) << c.meters;

    show();
    cameras(0, {{7, 55.76, 37.61, std::nullopt}});
    const auto pin = screen->cameraAnnotations.front();
    const double meters = GeodesicDistance::meters({55.75, 37.61}, {55.76, 37.61});
    EXPECT_NEAR(meters, 1113.37, 0.01);
    screen->mapView()->selectAnnotation(pin, true);
    ASSERT_TRUE(screen->isInfoViewShown());
    EXPECT_EQ(screen->infoView()->titleLabel->text(), "Camera 7");
    EXPECT_EQ(screen->infoView()->distanceLabel->text(), QString::asprintf("%.0f m", meters));
    EXPECT_EQ(screen->infoView()->titleDistanceLabel->text(), "Distance from here");
    EXPECT_DOUBLE_EQ(*pin->distance, meters);
    const QRect card = screen->infoView()->geometry();
    EXPECT_EQ(card, QRect(0, window->widget()->height() - 186, window->widget()->width(), 186));

    // Closed with its button; the pin stays selected, so selecting it again shows nothing new.
    ASSERT_TRUE(press(screen->infoView()->closeButton));
    EXPECT_FALSE(screen->isInfoViewShown());
    EXPECT_EQ(screen->mapView()->selectedAnnotation(), pin);
    screen->mapView()->selectAnnotation(pin, true);
    EXPECT_FALSE(screen->isInfoViewShown());

    // In feet, after another pin is chosen; deselecting takes the card away.
    preferences().set(QStringLiteral("Distance"), 1);
    cameras(0, {{8, 55.75, 37.62, std::nullopt}});
    screen->mapView()->selectAnnotation(screen->cameraAnnotations.back(), true);
    const double feet = GeodesicDistance::meters({55.75, 37.61}, {55.75, 37.62}) * 3.281;
    EXPECT_EQ(screen->infoView()->distanceLabel->text(), QString::asprintf("%.0f ft", feet));
    screen->mapView()->deselectAnnotation(screen->cameraAnnotations.back(), true);
    EXPECT_FALSE(screen->isInfoViewShown());
}

TEST_F(MapScreenTest, TheCardSaysWhichDistanceItShowsAndAgreesWithTheScanList) {
    // An ESP32-CAM heard at -59 dBm: the scan list says 1m; the pin stands 46 m away.
    const MapCoordinate here{55.75, 37.61};
    const MapCoordinate there{55.75, 37.61074};
    struct Case {
        const char* what;
        std::optional<int> rssi;
        std::optional<MapCoordinate> here;
        int unit;
        const char* word;
        const char* distance;
    };
    const Case cases[] = {
        {"heard now: the signal's estimate, as in the list", -59, here, 0, "Distance by signal", "1m"},
        {"the same in feet", -59, here, 1, "Distance by signal", "3ft"},
        {"out of range: between the pin and here", std::nullopt, here, 0, "Distance from here", "46 m"},
        {"a strength that means nothing counts as none", 127, here, 0, "Distance from here", "46 m"},
        {"neither known: no card", std::nullopt, std::nullopt, 0, "", ""},
    };
    for (const auto& c : cases) {
        CustomAnnotation pin(there, QStringLiteral("ESP32-CAM"), std::nullopt, -1, true);
        pin.signalStrength = c.rssi;
        const auto [word, distance] = MapViewController::distanceCardTexts(pin, c.here, c.unit);
        EXPECT_EQ(word, QString::fromLatin1(c.word)) << c.what;
        EXPECT_EQ(distance, QString::fromLatin1(c.distance)) << c.what;
    }
}

TEST_F(MapScreenTest, CardSwipedFarSlidesAwayAndOtherwiseSpringsBack) {
    show();
    cameras(0, {{7, 55.76, 37.61, std::nullopt}});
    InfoView* card = screen->infoView();
    const auto drag = [&](double distance) {
        screen->mapView()->deselectAnnotation(screen->cameraAnnotations.front(), false);
        screen->mapView()->selectAnnotation(screen->cameraAnnotations.front(), true);
        const QPointF start(100, 60);
        const QPointF origin = card->mapTo(window->widget(), QPoint(0, 0));
        const auto send = [&](QEvent::Type type, QPointF at) {
            QMouseEvent event(type, at, origin + at, origin + at, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &event);
        };
        send(QEvent::MouseButtonPress, start);
        send(QEvent::MouseMove, start + QPointF(0, distance / 2));
        send(QEvent::MouseMove, start + QPointF(0, distance));
        EXPECT_EQ(card->y(), window->widget()->height() - 186 + int(distance));
        send(QEvent::MouseButtonRelease, start + QPointF(0, distance));
    };
    const int home = window->widget()->height() - 186;
    drag(150);
    advance(0.1);
    EXPECT_TRUE(screen->isInfoViewShown());
    advance(0.3);
    EXPECT_FALSE(screen->isInfoViewShown());
    EXPECT_EQ(card->y(), home); // back in place for the next time

    drag(80);
    advance(0.4);
    EXPECT_TRUE(screen->isInfoViewShown());
    EXPECT_EQ(card->y(), home);
}

TEST_F(MapScreenTest, NoDistanceBeforeTheFirstFix) {
    show(std::nullopt);
    screen->loadCameras(55.75, 37.61, 0.1, 0.1);
    cameras(requests.size() - 1, {{9, 55.75, 37.61, std::nullopt}});
    screen->mapView()->selectAnnotation(screen->cameraAnnotations.front(), true);
    EXPECT_FALSE(screen->isInfoViewShown());
    EXPECT_FALSE(screen->cameraAnnotations.front()->distance);
}

TEST_F(MapScreenTest, FailedLoadSaysWhyOffersTryAgainAndClearsOnTheNextLoad) {
    struct Case {
        Error error;
        const char* said;
    };
    const Case cases[] = {
        {Error::make(HttpReason::unreachable, QStringLiteral("Connection refused")),
         "Cameras could not be loaded: the camera server cannot be reached. Check the internet connection."},
        {Error::make(HttpReason::status, QStringLiteral("Too Many Requests"), {}, 429),
         "Cameras could not be loaded: the camera server is busy. It is asked again in a few minutes."},
        {Error::make(HttpReason::status, QStringLiteral("Internal Server Error"), {}, 500),
         "Cameras could not be loaded"},
    };
    for (const Case& c : cases) {
        requests.clear();
        window.reset();
        show();
        answer(0, c.error);
        EXPECT_TRUE(screen->camerasNotice()->isVisible()) << c.said;
        EXPECT_EQ(screen->camerasNotice()->text(), c.said);
        EXPECT_TRUE(console->contains(QString::fromUtf8("Ошибка при загрузке камер: ")));
        // Asked again at once, even while a busy server's wait runs.
        ASSERT_TRUE(press(screen->retryButton())) << c.said;
        ASSERT_EQ(requests.size(), 2u) << c.said;
        cameras(1, {});
        EXPECT_FALSE(screen->camerasNotice()->isVisible()) << c.said;
        EXPECT_FALSE(screen->retryButton()->isVisible()) << c.said;
    }
}

TEST_F(MapScreenTest, TheCreditSitsOnTheBottomEdgeAndTheFiltersFitTheNarrowestWindow) {
    show();
    for (const QSize size : {QSize(320, 568), QSize(1366, 768)}) {
        window->widget()->resize(size);
        QCoreApplication::processEvents();
        const QWidget* view = screen->view();
        const QRect credit = screen->mapText()->geometry();
        EXPECT_GE(credit.bottom(), view->height() - 4) << size.width();
        EXPECT_TRUE(view->rect().contains(credit)) << size.width();
        for (auto* b : {screen->showAllButton(), screen->showMyAnnotationsButton(), screen->showCamerasButton()}) {
            const QRect r(b->mapTo(view, QPoint(0, 0)), b->size());
            EXPECT_TRUE(view->rect().contains(r)) << size.width() << " " << b->text().toStdString();
            EXPECT_FALSE(r.intersects(credit)) << size.width();
        }
    }
}

TEST_F(MapScreenTest, WithoutAPositionTheMapOpensWhereTheUserLastLookedAndSaysSo) {
    // The world, the first time.
    show(std::nullopt);
    EXPECT_TRUE(console->contains(QString::fromUtf8("Ошибка при получении местоположения: The position is unknown.")));
    EXPECT_TRUE(screen->positionNotice()->isVisible());
    EXPECT_EQ(screen->positionNotice()->text(), "Your position is unknown");
    EXPECT_FALSE(screen->userLocation);
    EXPECT_NEAR(screen->mapView()->centerCoordinate().longitude, 0, 1e-6);

    // The user looks at Berlin; the next start opens there.
    screen->mapView()->setRegion({{52.52, 13.405}, 0.2, 0.2}, false);
    advance(2);
    const CoordinateRegion looked = screen->mapView()->region();
    window.reset();
    relaunchPreferences();
    show(std::nullopt);
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, 52.52, 1e-6);
    EXPECT_NEAR(screen->mapView()->centerCoordinate().longitude, 13.405, 1e-6);
    EXPECT_NEAR(screen->mapView()->region().latitudeDelta, looked.latitudeDelta, 1e-5);
    EXPECT_NEAR(screen->mapView()->region().longitudeDelta, looked.longitudeDelta, 1e-6);
}

TEST_F(MapScreenTest, RefusedPositionBringsTheLocationAlertEachTimeTheScreenAppears) {
    show(std::nullopt, LocationAuthorizationStatus::denied);
    const auto alert = [this] { return qobject_cast<AlertController*>(screen->presentedViewController()); };
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTitle(), "Location Permission");
    screen->dismiss(false);
    clock->runPending();
    nav->pushViewController(new ViewController(), false);
    nav->popViewController(false);
    clock->drainBackground();
    clock->runPending();
    EXPECT_NE(alert(), nullptr);
}
