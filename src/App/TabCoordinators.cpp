#include "TabCoordinators.h"

#include "SettingsCoordinator.h"

#include "AppServices.h"
#include "Flows/AlertViewController/AlertViewController.h"
#include "Flows/AlertViewController/StoreReviewPage.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Camera/CaptureSourceFactory.h"
#include "Platform/Core/Scheduler.h"

#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/FAQViewController/FAQViewModel.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/Guide/GuideViewModel.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/HistoryViewModel.h"
#include "Flows/History/StoreHistoryLoader.h"
#include "Flows/Map/MapViewController.h"
#include "Flows/Map/MapViewModel.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModel.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/ScannerViewModel.h"
#include "Flows/Scanner/WiFiScanner/WiFiScannerViewModel.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Bluetooth/LocationManager.h"
#include "Manager/Overpass/OverpassClient.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/Scan/BluetoothScanSession.h"
#include "Manager/Scan/WiFiScanSession.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Desktop/DeviceModelName.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/L10n.h"

namespace lumivex {

namespace {
// The settings coordinator lives while its screen is shown and leaves its parent's children
// when the screen is closed.
void openSettings(const std::shared_ptr<BaseCoordinator>& parent, const std::shared_ptr<Router>& router,
                  AppServices& services) {
    auto settings = std::make_shared<SettingsCoordinator>(router, services);
    settings->onFinish = [weakParent = std::weak_ptr<BaseCoordinator>(parent)](SettingsCoordinator* finished) {
        if (auto p = weakParent.lock()) p->removeChild(finished);
    };
    parent->addChild(settings);
    settings->start();
}

// Where the machine last knew itself to be, for a scan's report: asked, never switched on.
std::function<std::optional<GeoLocation>()> lastKnownPosition(AppServices& services) {
    return [&services] { return services.locationManager()->locationManager()->location(); };
}
} // namespace

ScannerCoordinator::ScannerCoordinator(std::shared_ptr<Router> router, AppServices& services)
    : router(std::move(router)), services(services) {}

ScannerCoordinator::~ScannerCoordinator() = default;

void ScannerCoordinator::start() {
    auto viewModel = std::make_shared<ScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(),
                                                        self<ScannerCoordinator>(), services.preferences());
    auto makeRadio = [&services = services](CentralManagerDelegate& delegate) {
        return services.makeCentralManager(delegate);
    };
    ScannerViewController::RatingActions rating;
    rating.presentRatingDialog = [&services = services](ui::ViewController& screen) {
        // Shown once the screen is on the window.
        services.scheduler().post([screen = QPointer<ui::ViewController>(&screen), &services] {
            if (!screen) return;
            screen->present(new AlertViewController(AlertSource::homeScreen, services.mailComposer(),
                                                    services.desktop(), StoreReviewPage::url(services.productConfig()),
                                                    services.scheduler()),
                            false);
        });
    };
    rating.requestReview = [desktop = services.desktop()] { desktop->requestReview(); };
    auto* screen =
        new ScannerViewController(viewModel, makeRadio, std::move(rating), services.scheduler(), services.alerts());
    // The scan mode chosen last time is the one the app opens in.
    Preferences& preferences = services.preferences();
    screen->setBluetoothMode(preferences.boolValue(PreferenceKeys::scanMode));
    screen->onModeChanged = [&preferences](bool bluetooth) { preferences.set(PreferenceKeys::scanMode, bluetooth); };
    router->push(screen, true);
}

void ScannerCoordinator::showBluetoothScanner() {
    auto viewModel = std::make_shared<BluetoothScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(),
                                                                 self<ScannerCoordinator>());
    // The session first: it hears each device list before the screen shows it.
    auto session = std::make_unique<BluetoothScanSession>(
        services.deviceManager(), services.store(), [] { return L10n::scannerUnknown(); }, QDateTime::currentDateTime(),
        lastKnownPosition(services));
    BluetoothScannerDependencies dependencies{
        services.deviceManager(),
        services.preferences(),
        [audio = services.audio()] { return std::make_unique<SoundManager>(audio); },
        services.scheduler(),
        services.alerts(),
        services.saveFileDialog()};
    router->push(new BluetoothScannerViewController(viewModel, std::move(session), std::move(dependencies)), false);
}

void ScannerCoordinator::showWiFiScanner() {
    auto viewModel = std::make_shared<WiFiScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(),
                                                            self<ScannerCoordinator>());
    auto makeScanner = [&services = services](LanScannerListener& listener) {
        return services.makeLanScanner(listener);
    };
    auto makeEvidence = [&services = services](CameraEvidenceListener& listener) {
        return services.makeCameraEvidence(listener);
    };
    WiFiScanSession::Names names{[] { return L10n::scannerRouter(); }, [] { return L10n::scannerUnknown(); },
                                 deviceModelName()};
    auto session = std::make_unique<WiFiScanSession>(services.store(), services.scheduler(), std::move(makeScanner),
                                                     std::move(names), std::move(makeEvidence),
                                                     QDateTime::currentDateTime(), lastKnownPosition(services));
    auto* screen = new WiFiViewController(viewModel, std::move(session), services.scheduler());
    screen->setReporting(services.saveFileDialog());
    router->push(screen, false);
}

void ScannerCoordinator::showFAQ() {
    router->present(
        new FAQViewController(std::make_shared<FAQViewModel>(self<ScannerCoordinator>()), services.scheduler()));
}

void ScannerCoordinator::showSettings() {
    openSettings(self<BaseCoordinator>(), router, services);
}

void ScannerCoordinator::goBack() {
    auto popped = router->pop();
    // A scan left before its count has ended counts on to its end, which stops scanning.
    auto* scan = qobject_cast<BluetoothScannerViewController*>(popped.get());
    if (!scan || !scan->isCounting()) return;
    scan->onCountEnded = [this, scan] {
        std::erase_if(leavingScans_, [scan](const ui::PoppedViewController& kept) { return kept.get() == scan; });
    };
    leavingScans_.push_back(std::move(popped));
}

void CameraCoordinator::start() {
    auto viewModel =
        std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<CameraCoordinator>());
    auto* screen = new CameraViewController(
        viewModel, [&services = services] { return CaptureSourceFactory::make(services.cameraOption()); },
        services.scheduler(), services.alerts());
    screen->setReporting(services.saveFileDialog(), lastKnownPosition(services));
    router->push(screen, true);
}

void HistoryCoordinator::start() {
    auto viewModel =
        std::make_shared<HistoryViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<HistoryCoordinator>());
    auto loader = std::make_shared<StoreHistoryLoader>(
        [&services = services]() -> CoreDataManager& { return services.store(); }, services.scheduler());
    router->push(
        new HistoryViewController(viewModel, std::move(loader), services.scheduler(), services.saveFileDialog()), true);
}

void GuideCoordinator::start() {
    auto viewModel =
        std::make_shared<GuideViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<GuideCoordinator>());
    router->push(new GuideViewController(viewModel), true);
}

void GuideCoordinator::showSettings() {
    openSettings(self<BaseCoordinator>(), router, services);
}

void MapCoordinator::start() {
    std::optional<Error> problem;
    auto tiles = TileLoaderFactory::makeOrFallBack(services.productConfig(), services.scheduler(), problem);
    if (problem) console::print(QStringLiteral("Map tiles: ") + problem->description());
    const std::shared_ptr<LocationService> location = services.locationManager()->locationManager();
    MapViewController::Dependencies dependencies{
        services.deviceManager(),
        services.locationManager(),
        [location] { return location->makeAnother(); },
        [&root = services](const std::string& boundingBox, OverpassClient::Completion completion) {
            root.fetchCameras(boundingBox, std::move(completion));
        },
        std::move(tiles),
        services.preferences(),
        services.alerts(),
        services.scheduler(),
    };
    router->push(new MapViewController(std::make_shared<MapViewModel>(), std::move(dependencies)), true);
}

} // namespace lumivex
