#pragma once

#include "CameraSource/CameraSourceController.h"
#include "CameraSource/CameraSourceScreen.h"
#include "CustomAnnotation.h"
#include "MapViewModelInput.h"
#include "Views/ChooseButton.h"
#include "Views/InfoView.h"
#include "Views/PromptView.h"

#include "Flows/Scanner/BluetoothScanner/DeviceScannerViewModel.h"
#include "Manager/Bluetooth/LocationManager.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Map/MapView.h"
#include "UI/Screens/SceneViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUuid>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace lumivex {

class AlertPresenter;
class Preferences;
class Scheduler;

// The map tab: public cameras around the user and the places where the user's own
// Bluetooth devices were last heard, on one map, with a filter of three buttons, a card with
// the distance to a chosen pin, and the camera loading of CameraSourceController.
class MapViewController : public SceneViewController,
                          public CameraSourceScreen,
                          public CameraSourceController,
                          public DeviceScannerBLEViewModelDelegate,
                          public MapViewDelegate,
                          public InfoViewDelegate {
    Q_OBJECT
  public:
    // What the screen works with; all of it outlives the screen.
    struct Dependencies {
        DeviceManager& deviceManager;
        // Its permission check runs each time the screen is about to be shown.
        std::shared_ptr<LocationManager> locationManagerTest;
        // Makes a platform location manager: one for the screen's first fix, one for the
        // map's own dot of the user's position.
        std::function<std::shared_ptr<LocationService>()> makeLocationManager;
        // Sends one Overpass request (see CameraSourceController).
        CameraSourceController::Fetcher fetchCameras;
        std::shared_ptr<TileLoader> tiles;
        Preferences& preferences;
        AlertPresenter& alertManager;
        Scheduler& scheduler;
    };

    MapViewController(std::shared_ptr<MapViewModelInput> viewModel, Dependencies dependencies);
    ~MapViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void showAllAnnotations();
    void showCamerasAnnotations();
    void showMyAnnotations();
    void handlePanGesture(InfoView::PanState state, double translationY);

    // Camera loading (CameraSourceScreen).
    AnnotationFilter annotationFilter() const override { return currentFilter; }
    void reapplyAnnotationFilter() override;
    void addCameraAnnotation(const Camera& camera) override;
    void didFinishLoadingCameras(const Error* error) override;
    void didFailLoadingMap(MapView& mapView, const Error& error) override;
    void didResumeLoadingMap(MapView& mapView) override;

    // Device lists (DeviceScannerBLEViewModelDelegate).
    void didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) override;
    void didChangePowerState(bool) override {}
    void didChangeAuthorization(bool) override {}

    // The map (MapViewDelegate).
    std::unique_ptr<MapAnnotationView> viewForAnnotation(MapView& mapView, const MapAnnotationPtr& annotation) override;
    void didSelectAnnotationView(MapView& mapView, MapAnnotationView& view) override;
    void didDeselectAnnotationView(MapView& mapView, MapAnnotationView& view) override;
    void regionDidChangeAnimated(MapView& mapView, bool animated) override;

    // The card's close button (InfoViewDelegate).
    void closeTapped(InfoView& infoView) override;

    // The screen's location manager.
    void locationManagerDidUpdateLocations(const std::vector<GeoLocation>& locations);
    void locationManagerDidFailWithError(const Error& error);

    // "1234 m" or, for any stored unit but metres (0), "4049 ft".
    static QString distanceText(double meters, int storedUnit);
    // The card's word for the distance and the distance: a device heard now is as far as its
    // signal says, worded and rounded as the scan list does; otherwise the distance between the
    // pin and `here`. Empty texts when neither is known.
    static std::pair<QString, QString> distanceCardTexts(const CustomAnnotation& pin,
                                                         const std::optional<MapCoordinate>& here, int storedUnit);

    // The preference that keeps the last region the map showed, and the view it opens on
    // without one.
    static inline const QString lastRegionKey = QStringLiteral("mapLastRegion");
    static constexpr CoordinateRegion worldRegion{{20, 0}, 140, 360};
    // How long the map waits for a first position before it says the position is unknown.
    static constexpr double positionWaitSeconds = 5;
    // How long the map is out of sight before its decoded tiles are let go.
    static constexpr double releaseTilesSeconds = 30;

    std::shared_ptr<MapViewModelInput> viewModel;
    std::shared_ptr<LocationManager> locationManagerTest;
    std::shared_ptr<LocationService> locationManager;
    std::optional<MapCoordinate> userLocation;
    AnnotationFilter currentFilter = AnnotationFilter::all;
    std::vector<std::shared_ptr<CustomAnnotation>> allAnnotations;
    std::vector<std::shared_ptr<CustomAnnotation>> cameraAnnotations;
    std::vector<std::shared_ptr<CustomAnnotation>> myAnnotations;
    std::set<QUuid> addedDeviceIDs;
    // The device adapter shared with the Bluetooth scan screen; this screen is its delegate.
    std::unique_ptr<DeviceScannerViewModel> deviceManager;
    std::optional<CoordinateRegion> initialRegion;
    CancelBag cancelBag;

    MapView* mapView() const { return mapView_; }
    QLabel* mapText() const { return mapText_; }
    QWidget* buttonView() const { return buttonView_; }
    ChooseButton* showAllButton();
    ChooseButton* showCamerasButton();
    ChooseButton* showMyAnnotationsButton();
    InfoView* infoView();
    PromptView* promptView();
    // The notices over the map: cameras that could not be loaded, a position not known.
    QLabel* camerasNotice();
    QLabel* positionNotice();
    QLabel* tilesNotice();
    // Shown under the notices while cameras or tiles fail: asks again at once.
    QPushButton* retryButton();
    void retryLoading();
    // The distance card is on screen.
    bool isInfoViewShown() const;

  private:
    ChooseButton* filterButton(AnnotationFilter filter);
    void chooseFilter(AnnotationFilter filter, bool hidesPrompt);
    void selectFilterButton(AnnotationFilter filter);
    const std::vector<std::shared_ptr<CustomAnnotation>>& annotationsOf(AnnotationFilter filter) const;
    void showAnnotationsOfFilter();
    void addDeviceAnnotation(const Device& device);
    void hideInfoView();
    void placeInfoView(double offsetY);
    void animateInfoView(double fromY, double toY, bool hideAtEnd);
    // The first appearance: positioning starts and camera loads are let through.
    void startPositioning();
    void layoutNotices();
    void saveLastRegion();
    std::optional<CoordinateRegion> storedRegion() const;
    MapRegion currentMapRegion() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Dependencies services_;
    std::shared_ptr<LocationService> mapLocationManager_;
    QPointer<MapView> mapView_; // the view's child: it may go before the screen does
    QLabel* mapText_ = nullptr;
    QWidget* buttonView_ = nullptr;
    ChooseButton* showAllButton_ = nullptr;
    ChooseButton* showCamerasButton_ = nullptr;
    ChooseButton* showMyAnnotationsButton_ = nullptr;
    QPointer<InfoView> infoView_;
    PromptView* promptView_ = nullptr;
    QLabel* camerasNotice_ = nullptr;
    QLabel* positionNotice_ = nullptr;
    QLabel* tilesNotice_ = nullptr;
    QPushButton* retryButton_ = nullptr;
    // Set while the screen itself changes the buttons' selection, so that only a person's
    // press (or a screen reader's toggle) counts as an action.
    bool settingButtons_ = false;
    double infoOffset_ = 0;
    TimerHandle infoAnimation_;
    TimerHandle saveRegionTask_;
    TimerHandle positionWait_;
    TimerHandle releaseTiles_;
    bool positioningStarted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
