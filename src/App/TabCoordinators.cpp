#include "TabCoordinators.h"

#include "SettingsCoordinator.h"

#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/FAQViewController/FAQViewModel.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/Guide/GuideViewModel.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/HistoryViewModel.h"
#include "Flows/Map/MapViewController.h"
#include "Flows/Map/MapViewModel.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/ScannerViewModel.h"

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

// The Bluetooth and Wi-Fi scan screens are added with their own screens.
void ScannerCoordinator::showBluetoothScanner() {}
void ScannerCoordinator::showWiFiScanner() {}

void ScannerCoordinator::showFAQ() {
    router->present(new FAQViewController(std::make_shared<FAQViewModel>(self<ScannerCoordinator>())));
}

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
    router->push(new MapViewController(std::make_shared<MapViewModel>()), true);
}

} // namespace lumivex
