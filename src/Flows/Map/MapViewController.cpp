#include "MapViewController.h"

#include "Views/CustomAnnotationView.h"

#include "Flows/Scanner/BluetoothScanner/Views/ScannerTableViewCell.h"
#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Preferences/DistanceType.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/HttpClient.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Map/GeodesicDistance.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/L10n.h"
#include "UI/Screens/AlertPresenter.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QEvent>
#include <QRandomGenerator>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace lumivex {

namespace {
constexpr int mapTextTop = 104;
constexpr int mapTextLeft = 24;
constexpr int mapTextHeight = 16;
constexpr int barBottom = 32;
constexpr int barHeight = 32;
constexpr int barSpacing = 16;
constexpr int allWidth = 67;
constexpr int myDevicesWidth = 119;
constexpr int camerasWidth = 104;
constexpr int promptGap = 24;
constexpr int creditMargin = 2;
constexpr int barEdge = 8;
constexpr int noticeGap = 8;
constexpr double firstFixSpan = 0.1;
constexpr double cardSwipeDistance = 100;
constexpr double cardAnimationSeconds = 0.3;
constexpr double saveRegionDelay = 1.0;

QLabel* makeNotice(QWidget* parent) {
    auto* notice = new QLabel(parent);
    notice->setFont(Fonts::regular(14));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color: white; background: rgba(32, 33, 36, 200); border-radius: 12px; "
                                         "padding: 5px 12px;"));
    notice->hide();
    return notice;
}
} // namespace

MapViewController::MapViewController(std::shared_ptr<MapViewModelInput> viewModel, Dependencies dependencies)
    : SceneViewController(viewModel), CameraSourceController(*this, dependencies.scheduler, dependencies.fetchCameras),
      viewModel(std::move(viewModel)), locationManagerTest(dependencies.locationManagerTest),
      deviceManager(std::make_unique<DeviceScannerViewModel>(dependencies.deviceManager, dependencies.scheduler)),
      services_(std::move(dependencies)) {
    setTitle(L10n::tabBarMap());
    // The tab bar builds every tab's view at start; nothing of the map may leave the machine
    // before the user opens it.
    holdLoads();
}

MapViewController::~MapViewController() {
    if (deviceManager) deviceManager->delegate = nullptr;
    if (locationManager) locationManager->setUpdateHandlers({}, {});
    if (mapLocationManager_) mapLocationManager_->setUpdateHandlers({}, {});
    if (mapView_) mapView_->setDelegate(nullptr);
    infoAnimation_.cancel();
    saveRegionTask_.cancel();
    positionWait_.cancel();
    releaseTiles_.cancel();
    // The card lives in the window while it is shown; it is the screen's all the same.
    if (infoView_) delete infoView_.data();
}

// --- Views, made on first use ------------------------------------------------------------

ChooseButton* MapViewController::showAllButton() {
    if (!showAllButton_)
        showAllButton_ = new ChooseButton(L10n::mapAll(), QStringLiteral("Map/pinAll"),
                                          color(QStringLiteral("mainBlue")).value_or(QColor(Qt::blue)));
    return showAllButton_;
}

ChooseButton* MapViewController::showCamerasButton() {
    if (!showCamerasButton_)
        showCamerasButton_ = new ChooseButton(L10n::mapCameras(), QStringLiteral("Map/pinCamera"),
                                              color(QStringLiteral("hexE74493")).value_or(QColor(Qt::magenta)));
    return showCamerasButton_;
}

ChooseButton* MapViewController::showMyAnnotationsButton() {
    if (!showMyAnnotationsButton_)
        showMyAnnotationsButton_ =
            new ChooseButton(L10n::mapMyDevices(), QStringLiteral("Map/pinUnknown"),
                             color(QStringLiteral("hexFC6700")).value_or(QColor(0xFF, 0x80, 0x00)));
    return showMyAnnotationsButton_;
}

InfoView* MapViewController::infoView() {
    if (!infoView_) {
        infoView_ = new InfoView();
        infoView_->hide();
    }
    return infoView_;
}

PromptView* MapViewController::promptView() {
    if (!promptView_) {
        promptView_ = new PromptView();
        promptView_->hide();
    }
    return promptView_;
}

QLabel* MapViewController::camerasNotice() {
    if (!camerasNotice_) camerasNotice_ = makeNotice(nullptr);
    return camerasNotice_;
}

QLabel* MapViewController::positionNotice() {
    if (!positionNotice_) positionNotice_ = makeNotice(nullptr);
    return positionNotice_;
}

QLabel* MapViewController::tilesNotice() {
    if (!tilesNotice_) tilesNotice_ = makeNotice(nullptr);
    return tilesNotice_;
}

QPushButton* MapViewController::retryButton() {
    if (!retryButton_) {
        retryButton_ = new QPushButton(L10n::mapTryAgain());
        retryButton_->setAccessibleName(L10n::mapTryAgain());
        retryButton_->setFont(Fonts::semibold(14));
        retryButton_->setCursor(Qt::PointingHandCursor);
        retryButton_->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; background: #0B55C4; border: none; border-radius: 12px; padding: 6px 14px; }"
            "QPushButton:focus { border: 3px solid #0B2F6B; padding: 3px 11px; }"));
        connect(retryButton_, &QPushButton::clicked, this, &MapViewController::retryLoading);
        retryButton_->hide();
    }
    return retryButton_;
}

void MapViewController::retryLoading() {
    // A person asking again is not a program hammering the server: the wait is dropped.
    backoffUntil.reset();
    lastLoadedRegion.reset();
    camerasNotice()->hide();
    tilesNotice()->hide();
    retryButton()->hide();
    layoutNotices();
    handleRegionChange([this] { return currentMapRegion(); });
    if (mapView_) mapView_->update();
}

void MapViewController::didFailLoadingMap(MapView&, const Error&) {
    tilesNotice()->setText(L10n::mapTilesNotLoaded());
    tilesNotice()->show();
    retryButton()->show();
    layoutNotices();
}

void MapViewController::didResumeLoadingMap(MapView&) {
    tilesNotice()->hide();
    retryButton()->setVisible(camerasNotice()->isVisibleTo(view()));
    layoutNotices();
}

ChooseButton* MapViewController::filterButton(AnnotationFilter filter) {
    switch (filter) {
    case AnnotationFilter::cameras:
        return showCamerasButton();
    case AnnotationFilter::myAnnotations:
        return showMyAnnotationsButton();
    case AnnotationFilter::all:
        break;
    }
    return showAllButton();
}

// --- Life cycle --------------------------------------------------------------------------

void MapViewController::viewDidLoad() {
    // The screen's own location manager, for the first fix.
    locationManager = services_.makeLocationManager();
    std::weak_ptr<bool> alive = alive_;
    locationManager->setUpdateHandlers(
        [this, alive](const std::vector<GeoLocation>& locations) {
            if (alive.lock()) locationManagerDidUpdateLocations(locations);
        },
        [this, alive](const Error& error) {
            if (alive.lock()) locationManagerDidFailWithError(error);
        });

    QWidget* root = view();
    // A map uses every pixel it is given.
    root->setProperty(ui::NavigationController::fullWidthProperty, true);
    mapView_ = new MapView(services_.scheduler, services_.tiles, root);
    mapView_->setAccessibleName(L10n::tabBarMap());
    // The screen's own credit line replaces the map's built-in one.
    mapView_->setAttributionText(QString());
    // The map's dot follows the user with a location manager of its own, as the platform's
    // map does, while the screen keeps its first fix.
    mapLocationManager_ = services_.makeLocationManager();
    mapLocationManager_->setUpdateHandlers(
        [this, alive](const std::vector<GeoLocation>& locations) {
            if (alive.lock() && !locations.empty())
                mapView_->setUserLocation(MapCoordinate{locations.back().latitude, locations.back().longitude});
        },
        {});
    mapView_->setShowsUserLocation(true);

    // The credit sits at the map's bottom edge, as the tile servers ask, on a light strip
    // that keeps it readable over any tile.
    mapText_ = new QLabel(L10n::mapAttribution(), root);
    mapText_->setFont(Fonts::regular(11));
    mapText_->setStyleSheet(
        QStringLiteral("color: #3C3C3C; background: rgba(255, 255, 255, 220); padding: 1px 4px; border-radius: 3px;"));
    mapText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    buttonView_ = new QWidget(root);
    buttonView_->setStyleSheet(QStringLiteral("background: transparent;"));
    for (ChooseButton* button : {showAllButton(), showMyAnnotationsButton(), showCamerasButton()})
        button->setParent(buttonView_);
    promptView()->setParent(root);
    camerasNotice()->setParent(root);
    positionNotice()->setParent(root);
    tilesNotice()->setParent(root);
    retryButton()->setParent(root);
    for (QWidget* w : {static_cast<QWidget*>(mapView_), static_cast<QWidget*>(mapText_), buttonView_,
                       static_cast<QWidget*>(camerasNotice_), static_cast<QWidget*>(positionNotice_)}) {
        w->raise();
        w->show();
    }
    promptView_->raise();

    settingButtons_ = true;
    showAllButton()->setSelected(true);
    settingButtons_ = false;
    // A press, or a screen reader's toggle, changes the checked state: either is the action.
    const auto onToggle = [this](void (MapViewController::*action)()) {
        return [this, action](bool) {
            if (!settingButtons_) (this->*action)();
        };
    };
    connect(showAllButton(), &QAbstractButton::toggled, this, onToggle(&MapViewController::showAllAnnotations));
    connect(showCamerasButton(), &QAbstractButton::toggled, this, onToggle(&MapViewController::showCamerasAnnotations));
    connect(showMyAnnotationsButton(), &QAbstractButton::toggled, this,
            onToggle(&MapViewController::showMyAnnotations));

    updateNavigationBar();
    infoView()->panGesture = [this](InfoView::PanState state, double y) { handlePanGesture(state, y); };
    mapView_->setDelegate(this);
    deviceManager->delegate = this;
    infoView()->delegate = this;

    // Until a position arrives the map shows where the user last looked, or the world.
    mapView_->setRegion(storedRegion().value_or(worldRegion), false);

    SceneViewController::viewDidLoad();
    viewDidLayoutSubviews();
}

void MapViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !mapView_) return;
    const int w = view()->width();
    const int h = view()->height();
    mapView_->setGeometry(0, 0, w, h);
    const QSize credit = mapText_->sizeHint();
    const int creditWidth = std::min(credit.width(), std::max(0, w - 2 * creditMargin));
    mapText_->setGeometry(w - creditMargin - creditWidth, h - creditMargin - credit.height(), creditWidth,
                          credit.height());

    // The bar is as wide as its buttons; a button grows where its title needs more room. On
    // a narrow window the gaps close up first, then the buttons give up padding equally.
    int widths[] = {std::max(allWidth, showAllButton()->sizeHint().width()),
                    std::max(myDevicesWidth, showMyAnnotationsButton()->sizeHint().width()),
                    std::max(camerasWidth, showCamerasButton()->sizeHint().width())};
    int spacing = barSpacing;
    const int room = w - 2 * barEdge;
    if (widths[0] + widths[1] + widths[2] + 2 * spacing > room) {
        spacing = barEdge;
        ChooseButton* buttons[] = {showAllButton(), showMyAnnotationsButton(), showCamerasButton()};
        for (int i = 0; i < 3; ++i)
            widths[i] = buttons[i]->sizeHint().width();
        const int over = widths[0] + widths[1] + widths[2] + 2 * spacing - room;
        for (int i = 0; over > 0 && i < 3; ++i)
            widths[i] -= (over + 2) / 3;
    }
    const int barWidth = widths[0] + widths[1] + widths[2] + 2 * spacing;
    const int barTop = h - barBottom - barHeight;
    buttonView_->setGeometry((w - barWidth) / 2, barTop, barWidth, barHeight);
    int x = 0;
    ChooseButton* order[] = {showAllButton(), showMyAnnotationsButton(), showCamerasButton()};
    for (int i = 0; i < 3; ++i) {
        order[i]->setGeometry(x, 0, widths[i], barHeight);
        x += widths[i] + spacing;
    }

    const int promptWidth = promptView_->preferredWidth(w - 2 * barSpacing);
    const int promptHeight = promptView_->heightForWidth(promptWidth);
    promptView_->setGeometry((w - promptWidth) / 2, barTop - promptGap - promptHeight, promptWidth, promptHeight);
    layoutNotices();
    if (isInfoViewShown()) placeInfoView(infoOffset_);
}

void MapViewController::layoutNotices() {
    if (!isViewLoaded()) return;
    const int w = view()->width();
    int top = mapTextTop + mapTextHeight + noticeGap;
    for (QLabel* notice : {tilesNotice(), camerasNotice(), positionNotice()}) {
        if (!notice->isVisibleTo(view())) continue;
        const int width = std::min(notice->sizeHint().width(), w - 2 * mapTextLeft);
        const int height = notice->heightForWidth(width);
        notice->setGeometry((w - width) / 2, top, width, height);
        notice->raise();
        top += height + noticeGap;
    }
    if (retryButton()->isVisibleTo(view())) {
        const QSize size = retryButton()->sizeHint();
        retryButton()->setGeometry((w - size.width()) / 2, top, size.width(), size.height());
        retryButton()->raise();
    }
}

void MapViewController::startPositioning() {
    if (positioningStarted_) return;
    positioningStarted_ = true;
    std::weak_ptr<bool> alive = alive_;
    locationManager->setDesiredAccuracyBest();
    locationManager->requestWhenInUseAuthorization();
    locationManager->startUpdatingLocation();
    mapLocationManager_->startUpdatingLocation();
    positionWait_ = services_.scheduler.after(positionWaitSeconds, [this, alive] {
        if (alive.lock() && !userLocation) {
            positionNotice()->setText(L10n::mapPositionUnknown());
            positionNotice()->show();
            layoutNotices();
        }
    });
    // Region changes before now were dropped: the region shown now is asked for.
    releaseLoads();
    lastLoadedRegion.reset();
    scheduleRegionLoad([this] { return currentMapRegion(); });
}

void MapViewController::viewWillAppear(bool animated) {
    SceneViewController::viewWillAppear(animated);
    startPositioning();
    // The permission check answers on a worker; the alert is built on the main thread.
    std::weak_ptr<bool> alive = alive_;
    Scheduler& scheduler = services_.scheduler;
    AlertPresenter& alerts = services_.alertManager;
    locationManagerTest->checkLocationAuthorization([this, alive, &scheduler, &alerts] {
        scheduler.post([this, alive, &alerts] {
            if (alive.lock()) alerts.showLocationAlert(this);
        });
    });
    selectFilterButton(currentFilter);
    showAnnotationsOfFilter();
    if (initialRegion) mapView_->setRegion(*initialRegion, true);
}

void MapViewController::viewDidDisappear(bool animated) {
    SceneViewController::viewDidDisappear(animated);
    // A map left for a while gives back its decoded tiles (tens of megabytes); they come
    // back from the disk cache when it is opened again.
    releaseTiles_.cancel();
    std::weak_ptr<bool> alive = alive_;
    releaseTiles_ = services_.scheduler.after(releaseTilesSeconds, [this, alive] {
        if (alive.lock() && !isVisible() && mapView_) mapView_->releaseTileMemory();
    });
    mapView_->removeAnnotations(mapView_->annotations());
    settingButtons_ = true;
    for (auto filter : {AnnotationFilter::all, AnnotationFilter::cameras, AnnotationFilter::myAnnotations})
        filterButton(filter)->setSelected(false);
    settingButtons_ = false;
    saveLastRegion();
}

// --- Filter ------------------------------------------------------------------------------

const std::vector<std::shared_ptr<CustomAnnotation>>& MapViewController::annotationsOf(AnnotationFilter filter) const {
    switch (filter) {
    case AnnotationFilter::cameras:
        return cameraAnnotations;
    case AnnotationFilter::myAnnotations:
        return myAnnotations;
    case AnnotationFilter::all:
        break;
    }
    return allAnnotations;
}

void MapViewController::selectFilterButton(AnnotationFilter filter) {
    settingButtons_ = true;
    for (auto each : {AnnotationFilter::all, AnnotationFilter::cameras, AnnotationFilter::myAnnotations})
        filterButton(each)->setSelected(each == filter);
    settingButtons_ = false;
}

void MapViewController::showAnnotationsOfFilter() {
    mapView_->removeAnnotations(mapView_->annotations());
    const auto& pins = annotationsOf(currentFilter);
    mapView_->addAnnotations(std::vector<MapAnnotationPtr>(pins.begin(), pins.end()));
}

void MapViewController::chooseFilter(AnnotationFilter filter, bool hidesPrompt) {
    selectFilterButton(filter);
    currentFilter = filter;
    if (hidesPrompt) promptView()->hide();
    showAnnotationsOfFilter();
}

void MapViewController::showAllAnnotations() {
    chooseFilter(AnnotationFilter::all, true);
}

void MapViewController::showCamerasAnnotations() {
    chooseFilter(AnnotationFilter::cameras, true);
}

void MapViewController::showMyAnnotations() {
    chooseFilter(AnnotationFilter::myAnnotations, false);
}

void MapViewController::reapplyAnnotationFilter() {
    showAnnotationsOfFilter();
}

// --- Pins --------------------------------------------------------------------------------

void MapViewController::addCameraAnnotation(const Camera& camera) {
    auto pin = std::make_shared<CustomAnnotation>(
        MapCoordinate{camera.latitude, camera.longitude}, L10n::mapCameraTitle().arg(camera.id),
        camera.description ? std::optional<QString>(QString::fromStdString(*camera.description)) : std::nullopt,
        camera.id, false);
    mapView_->addAnnotation(pin);
    allAnnotations.push_back(pin);
    cameraAnnotations.push_back(pin);
}

void MapViewController::didFinishLoadingCameras(const Error* error) {
    if (error) {
        // Why, in the user's words: no connection, a busy server (which is asked again by
        // itself), or anything else.
        const bool busy = error->is(HttpReason::status) && (error->number == 429 || error->number == 504);
        const bool offline = error->is(HttpReason::unreachable) || error->is(HttpReason::timedOut);
        camerasNotice()->setText(busy      ? L10n::mapCamerasBusy()
                                 : offline ? L10n::mapCamerasOffline()
                                           : L10n::mapCamerasNotLoaded());
        camerasNotice()->show();
        retryButton()->show();
    } else {
        camerasNotice()->hide();
        retryButton()->setVisible(tilesNotice()->isVisibleTo(view()));
    }
    layoutNotices();
}

void MapViewController::didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) {
    std::vector<DevicePtr> tracked;
    for (const auto& row : devices)
        if (row.isTracking) tracked.push_back(row.device);

    std::set<QUuid> trackedIDs;
    for (const auto& device : tracked)
        trackedIDs.insert(device->id);
    std::vector<QUuid> gone;
    for (const QUuid& id : addedDeviceIDs)
        if (!trackedIDs.count(id)) gone.push_back(id);
    for (const QUuid& id : gone) {
        const QString text = id.toString(QUuid::WithoutBraces).toUpper();
        const auto pin = std::find_if(myAnnotations.begin(), myAnnotations.end(),
                                      [&text](const auto& a) { return a->subtitle() == text; });
        if (pin == myAnnotations.end()) continue; // no pin to take away: the identifier stays
        const auto annotation = *pin;
        mapView_->removeAnnotation(annotation);
        myAnnotations.erase(pin);
        std::erase(allAnnotations, annotation);
        addedDeviceIDs.erase(id);
    }

    if (tracked.empty() && showMyAnnotationsButton()->isSelected()) {
        promptView()->show();
        promptView()->raise();
        return;
    }
    promptView()->hide();

    for (const auto& device : tracked) {
        for (const auto& pin : myAnnotations)
            if (pin->deviceId == device->id) pin->signalStrength = device->rssi;
        if (addedDeviceIDs.count(device->id)) continue;
        addDeviceAnnotation(*device);
        addedDeviceIDs.insert(device->id);
    }
}

void MapViewController::addDeviceAnnotation(const Device& device) {
    if (!device.location) return;
    const double latitude = device.location->latitude, longitude = device.location->longitude;
    const auto sameSpot = std::count_if(myAnnotations.begin(), myAnnotations.end(), [&](const auto& a) {
        return a->coordinate().latitude == latitude && a->coordinate().longitude == longitude;
    });
    // Devices heard at the same spot are spread a little so that their pins do not cover
    // each other.
    const double offset = (double(sameSpot) * 0.1 + 1) * 0.001;
    const double angle = QRandomGenerator::global()->generateDouble() * 2 * std::numbers::pi;
    const double radius = QRandomGenerator::global()->generateDouble() * offset * 0.5;
    auto pin = std::make_shared<CustomAnnotation>(
        MapCoordinate{latitude + std::cos(angle) * radius, longitude + std::sin(angle) * radius}, device.name,
        device.id.toString(QUuid::WithoutBraces).toUpper(), -1, true);
    pin->deviceId = device.id;
    pin->signalStrength = device.rssi;
    mapView_->addAnnotation(pin);
    myAnnotations.push_back(pin);
    allAnnotations.push_back(pin);
}

std::unique_ptr<MapAnnotationView> MapViewController::viewForAnnotation(MapView& mapView,
                                                                        const MapAnnotationPtr& annotation) {
    if (!std::dynamic_pointer_cast<CustomAnnotation>(annotation)) return nullptr;
    auto view = mapView.dequeueReusableAnnotationView(QString::fromLatin1(CustomAnnotationView::reuseIdentifierName));
    if (view) {
        view->setAnnotation(annotation);
        return view;
    }
    return std::make_unique<CustomAnnotationView>(annotation);
}

// --- The distance card -------------------------------------------------------------------

QString MapViewController::distanceText(double meters, int storedUnit) {
    if (storedUnit == int(DistanceType::meter)) return QString::asprintf("%.0f ", meters) + L10n::scannerMeter();
    return QString::asprintf("%.0f ", meters * feetPerMeter) + L10n::scannerFeet();
}

std::pair<QString, QString> MapViewController::distanceCardTexts(const CustomAnnotation& pin,
                                                                 const std::optional<MapCoordinate>& here,
                                                                 int storedUnit) {
    if (estimatedDistanceMeters(pin.signalStrength)) {
        const DistanceType unit = storedUnit == int(DistanceType::meter) ? DistanceType::meter : DistanceType::feet;
        return {L10n::mapDistanceSignal(),
                ScannerTableViewCell::distanceText(pin.signalStrength, unit, L10n::scannerMeter(), L10n::scannerFeet())
                    .value_or(QString())};
    }
    if (!here) return {};
    return {L10n::mapDistanceHere(), distanceText(GeodesicDistance::meters(*here, pin.coordinate()), storedUnit)};
}

void MapViewController::didSelectAnnotationView(MapView&, MapAnnotationView& view) {
    const auto pin = std::dynamic_pointer_cast<CustomAnnotation>(view.annotation());
    if (!pin) return;
    const auto [word, distance] =
        distanceCardTexts(*pin, userLocation, services_.preferences.integer(PreferenceKeys::distance));
    if (distance.isEmpty()) return;
    if (userLocation) pin->distance = GeodesicDistance::meters(*userLocation, pin->coordinate());
    infoView()->titleLabel->setText(pin->title().value_or(QString()));
    infoView()->titleDistanceLabel->setText(word);
    infoView()->distanceLabel->setText(distance);
    ui::Window* window = this->window();
    if (!window) return;
    infoAnimation_.cancel();
    if (infoView_->parentWidget() != window->widget()) {
        infoView_->setParent(window->widget());
        window->widget()->installEventFilter(this);
    }
    infoOffset_ = 0;
    placeInfoView(0);
    infoView_->show();
    infoView_->raise();
}

void MapViewController::didDeselectAnnotationView(MapView&, MapAnnotationView&) {
    hideInfoView();
}

void MapViewController::closeTapped(InfoView&) {
    hideInfoView();
}

bool MapViewController::isInfoViewShown() const {
    return infoView_ && infoView_->isVisible();
}

void MapViewController::hideInfoView() {
    infoAnimation_.cancel();
    if (infoView_) infoView_->hide();
    infoOffset_ = 0;
}

void MapViewController::placeInfoView(double offsetY) {
    QWidget* host = infoView_ ? infoView_->parentWidget() : nullptr;
    if (!host) return;
    infoView_->setGeometry(0, host->height() - InfoView::cardHeight + int(std::lround(offsetY)), host->width(),
                           InfoView::cardHeight);
}

bool MapViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && infoView_ && watched == infoView_->parentWidget())
        placeInfoView(infoOffset_);
    return SceneViewController::eventFilter(watched, event);
}

void MapViewController::handlePanGesture(InfoView::PanState state, double translationY) {
    if (!isInfoViewShown()) return;
    if (state == InfoView::PanState::changed && translationY > 0) {
        infoAnimation_.cancel();
        infoOffset_ = translationY;
        placeInfoView(infoOffset_);
    } else if (state == InfoView::PanState::ended) {
        if (translationY > cardSwipeDistance)
            animateInfoView(infoOffset_, InfoView::cardHeight, true);
        else
            animateInfoView(infoOffset_, 0, false);
    }
}

void MapViewController::animateInfoView(double fromY, double toY, bool hideAtEnd) {
    infoAnimation_.cancel();
    const double start = services_.scheduler.now();
    std::weak_ptr<bool> alive = alive_;
    infoAnimation_ =
        services_.scheduler.every(1.0 / 60, [this, alive, start, fromY, toY, hideAtEnd](const TimerHandle& self) {
            if (!alive.lock()) return;
            const double t = std::clamp((services_.scheduler.now() - start) / cardAnimationSeconds, 0.0, 1.0);
            infoOffset_ = fromY + (toY - fromY) * t;
            placeInfoView(infoOffset_);
            if (t < 1) return;
            self.cancel();
            if (hideAtEnd) {
                // Hidden, and put back in place for the next time.
                infoView_->hide();
                infoOffset_ = 0;
                placeInfoView(0);
            }
        });
}

// --- The map's region and the position ---------------------------------------------------

MapRegion MapViewController::currentMapRegion() const {
    const CoordinateRegion r = mapView_->region();
    return {r.center.latitude, r.center.longitude, r.latitudeDelta, r.longitudeDelta};
}

void MapViewController::regionDidChangeAnimated(MapView&, bool) {
    scheduleRegionLoad([this] { return currentMapRegion(); });
    saveRegionTask_.cancel();
    std::weak_ptr<bool> alive = alive_;
    saveRegionTask_ = services_.scheduler.after(saveRegionDelay, [this, alive] {
        if (alive.lock()) saveLastRegion();
    });
}

void MapViewController::saveLastRegion() {
    if (!mapView_) return;
    const CoordinateRegion r = mapView_->region();
    if (!(r.latitudeDelta > 0) || !(r.longitudeDelta > 0)) return;
    services_.preferences.set(lastRegionKey, QStringLiteral("%1,%2,%3,%4")
                                                 .arg(r.center.latitude, 0, 'g', 12)
                                                 .arg(r.center.longitude, 0, 'g', 12)
                                                 .arg(r.latitudeDelta, 0, 'g', 12)
                                                 .arg(r.longitudeDelta, 0, 'g', 12));
}

std::optional<CoordinateRegion> MapViewController::storedRegion() const {
    const auto text = services_.preferences.string(lastRegionKey);
    if (!text) return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) return std::nullopt;
    }
    if (std::abs(values[0]) > 90 || std::abs(values[1]) > 180 || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return CoordinateRegion{{values[0], values[1]}, values[2], values[3]};
}

void MapViewController::locationManagerDidUpdateLocations(const std::vector<GeoLocation>& locations) {
    if (locations.empty()) return;
    const GeoLocation& last = locations.back();
    userLocation = MapCoordinate{last.latitude, last.longitude};
    locationManager->stopUpdatingLocation();
    const CoordinateRegion region{*userLocation, firstFixSpan, firstFixSpan};
    mapView_->setRegion(region, true);
    initialRegion = region;
    positionWait_.cancel();
    positionNotice()->hide();
    layoutNotices();
    loadCameras(last.latitude, last.longitude, firstFixSpan, firstFixSpan);
}

void MapViewController::locationManagerDidFailWithError(const Error& error) {
    console::print(QString::fromUtf8("Ошибка при получении местоположения: ") + error.message);
    if (userLocation) return;
    positionNotice()->setText(L10n::mapPositionUnknown());
    positionNotice()->show();
    layoutNotices();
}

} // namespace lumivex
