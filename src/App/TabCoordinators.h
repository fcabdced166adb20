#pragma once

#include "BaseCoordinator.h"
#include "Router.h"

#include "Flows/Camera/CameraViewModelDelegate.h"
#include "Flows/FAQViewController/FAQViewModelDelegate.h"
#include "Flows/Guide/GuideViewModelDelegate.h"
#include "Flows/History/HistoryViewModelDelegate.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModelDelegate.h"
#include "Flows/Scanner/ScannerViewModelDelegate.h"
#include "Flows/Scanner/WiFiScanner/WiFiScannerViewModelDelegate.h"

#include <memory>
#include <vector>

namespace lumivex {

class AppServices;

// The scan tab: the scanner home screen and what it leads to.
class ScannerCoordinator final : public BaseCoordinator,
                                 public ScannerViewModelDelegate,
                                 public WiFiScannerViewModelDelegate,
                                 public FAQViewModelDelegate,
                                 public BluetoothScannerViewModelDelegate {
  public:
    ScannerCoordinator(std::shared_ptr<Router> router, AppServices& services);
    ~ScannerCoordinator() override;
    void start() override;
    void showBluetoothScanner() override;
    void showWiFiScanner() override;
    void showFAQ() override;
    void showSettings() override;
    void goBack() override;

    std::shared_ptr<Router> router;
    AppServices& services;

  private:
    // Scan screens left before their count ended: they count on, and stop scanning, first.
    std::vector<ui::PoppedViewController> leavingScans_;
};

class CameraCoordinator final : public BaseCoordinator, public CameraViewModelDelegate {
  public:
    CameraCoordinator(std::shared_ptr<Router> router, AppServices& services)
        : router(std::move(router)), services(services) {}
    void start() override;
    std::shared_ptr<Router> router;
    AppServices& services;
};

class HistoryCoordinator final : public BaseCoordinator, public HistoryViewModelDelegate {
  public:
    HistoryCoordinator(std::shared_ptr<Router> router, AppServices& services)
        : router(std::move(router)), services(services) {}
    void start() override;
    std::shared_ptr<Router> router;
    AppServices& services;
};

class GuideCoordinator final : public BaseCoordinator, public GuideViewModelDelegate {
  public:
    GuideCoordinator(std::shared_ptr<Router> router, AppServices& services)
        : router(std::move(router)), services(services) {}
    void start() override;
    void showSettings() override;
    std::shared_ptr<Router> router;
    AppServices& services;
};

class MapCoordinator final : public BaseCoordinator {
  public:
    MapCoordinator(std::shared_ptr<Router> router, AppServices& services)
        : router(std::move(router)), services(services) {}
    void start() override;
    std::shared_ptr<Router> router;
    AppServices& services;
};

} // namespace lumivex
