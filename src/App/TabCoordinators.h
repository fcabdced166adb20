#pragma once

#include "BaseCoordinator.h"
#include "Router.h"

#include "Flows/Camera/CameraViewModelDelegate.h"
#include "Flows/FAQViewController/FAQViewModelDelegate.h"
#include "Flows/Guide/GuideViewModelDelegate.h"
#include "Flows/History/HistoryViewModelDelegate.h"
#include "Flows/Scanner/ScannerViewModelDelegate.h"

#include <memory>

namespace lumivex {

// The scan tab: the scanner home screen and what it leads to.
class ScannerCoordinator final : public BaseCoordinator, public ScannerViewModelDelegate, public FAQViewModelDelegate {
  public:
    explicit ScannerCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    void showBluetoothScanner() override;
    void showWiFiScanner() override;
    void showFAQ() override;
    void showSettings() override;
    void goBack();

    std::shared_ptr<Router> router;
};

class CameraCoordinator final : public BaseCoordinator, public CameraViewModelDelegate {
  public:
    explicit CameraCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    std::shared_ptr<Router> router;
};

class HistoryCoordinator final : public BaseCoordinator, public HistoryViewModelDelegate {
  public:
    explicit HistoryCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    std::shared_ptr<Router> router;
};

class GuideCoordinator final : public BaseCoordinator, public GuideViewModelDelegate {
  public:
    explicit GuideCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    void showSettings() override;
    std::shared_ptr<Router> router;
};

class MapCoordinator final : public BaseCoordinator {
  public:
    explicit MapCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    std::shared_ptr<Router> router;
};

} // namespace lumivex
