#include "TabCoordinators.h"

#include "SettingsCoordinator.h"

#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/Guide/GuideViewModel.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/HistoryViewModel.h"
#include "Flows/Map/MapViewController.h"
#include "Flows/Map/MapViewModel.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/ScannerViewModel.h"
#include "Manager/Alert/AlertManager.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Overpass/OverpassClient.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Map/TileLoaderFactory.h"

namespace lumivex {

namespace {
void openSettings(BaseCoordinator& parent, const std::shared_ptr<Router>& router) {
    auto settings = std::make_shared<SettingsCoordinator>(router);
    parent.addChild(settings);
    settings->start();
}
} // namespace

void ScannerCoordinator::start() {
    auto viewModel =
        std::make_shared<ScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<ScannerCoordinator>());
    router->push(new ScannerViewController(viewModel), true);
}

// The Bluetooth and Wi-Fi scan screens and the FAQ are added with their own screens.
void ScannerCoordinator::showBluetoothScanner() {}
void ScannerCoordinator::showWiFiScanner() {}
void ScannerCoordinator::showFAQ() {}

void ScannerCoordinator::showSettings() {
    openSettings(*this, router);
}

void ScannerCoordinator::goBack() {
    router->pop();
}

void CameraCoordinator::start() {
    auto viewModel =
        std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<CameraCoordinator>());
    router->push(new CameraViewController(viewModel), true);
}

void HistoryCoordinator::start() {
    auto viewModel =
        std::make_shared<HistoryViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<HistoryCoordinator>());
    router->push(new HistoryViewController(viewModel), true);
}

void GuideCoordinator::start() {
    auto viewModel =
        std::make_shared<GuideViewModel>(std::make_shared<PassthroughSubject<bool>>(), self<GuideCoordinator>());
    router->push(new GuideViewController(viewModel), true);
}

void GuideCoordinator::showSettings() {
    openSettings(*this, router);
}

void MapCoordinator::start() {
    std::optional<Error> problem;
    auto tiles = TileLoaderFactory::makeOrFallBack(ProductConfig::shared(), Scheduler::main(), problem);
    if (problem) console::print(QStringLiteral("Map tiles: ") + problem->description());
    MapViewController::Services services{
        DeviceManager::shared(),
        std::make_shared<LocationManager>(),
        [] { return LocationService::createDefault(); },
        [options = OverpassClient::defaultOptions()](const std::string& boundingBox,
                                                     OverpassClient::Completion completion) {
            OverpassClient::fetchCameras(boundingBox, std::move(completion), options);
        },
        std::move(tiles),
        Preferences::standard(),
        AlertManager::shared(),
        Scheduler::main(),
    };
    router->push(new MapViewController(std::make_shared<MapViewModel>(), std::move(services)), true);
}

} // namespace lumivex
