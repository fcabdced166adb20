#include "Services.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Bluetooth/LocationManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/RemoteConfig/FirebaseManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/Location/LocationService.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace lumivex {

namespace {
std::atomic<Services*> installedRoot{nullptr};
} // namespace

Services::Services(Parts parts)
    : scheduler_(parts.scheduler ? std::move(parts.scheduler) : Scheduler::current()),
      productConfig_(parts.productConfig ? std::move(parts.productConfig) : ProductConfig::sharedPointer()),
      preferences_(parts.preferences ? std::move(parts.preferences) : Preferences::standardPointer()),
      storePath_(parts.storePath.isEmpty() ? CoreDataManager::defaultStorePath() : std::move(parts.storePath)),
      radio_(std::move(parts.radio)), location_(std::move(parts.location)), camera_(std::move(parts.camera)),
      lanScanner_(std::move(parts.lanScanner)),
      cameraRulesPath_(parts.cameraRules.isEmpty() ? CameraRules::bundledPath() : std::move(parts.cameraRules)) {}

Services::~Services() {
    Services* self = this;
    installedRoot.compare_exchange_strong(self, nullptr);
    // The device manager uses the repository and the location manager; the repository uses
    // the store: take them down in that order.
    deviceManager_.reset();
    repository_.reset();
    store_.reset();
}

CoreDataManager& Services::store() {
    std::lock_guard lock(storeMutex_);
    if (!store_) store_ = std::make_unique<CoreDataManager>(storePath_);
    return *store_;
}

const std::shared_ptr<DeviceRepository>& Services::deviceRepository() {
    if (!repository_) repository_ = std::make_shared<DeviceRepository>(store());
    return repository_;
}

const std::shared_ptr<LocationManager>& Services::locationManager() {
    if (!locationManager_)
        locationManager_ = std::make_shared<LocationManager>(location_ ? location_ : LocationService::createDefault());
    return locationManager_;
}

std::unique_ptr<CentralManager> Services::makeCentralManager(CentralManagerDelegate& delegate) const {
    return radio_ ? radio_(delegate) : CentralManager::create(delegate);
}

DeviceManager& Services::deviceManager() {
    if (!deviceManager_)
        deviceManager_ = std::make_unique<DeviceManager>(radio_, locationManager(), deviceRepository());
    return *deviceManager_;
}

FirebaseManager& Services::remoteConfig() {
    if (!remoteConfig_) remoteConfig_ = std::make_unique<FirebaseManager>(*productConfig_, preferences_, scheduler_);
    return *remoteConfig_;
}

std::unique_ptr<LanScanner> Services::makeLanScanner(LanScannerListener& listener, LanSweepOptions options) const {
    if (lanScanner_) return lanScanner_(listener, std::move(options));
    return std::make_unique<LanScanner>(listener, std::move(options));
}

Result<std::shared_ptr<const CameraRules>> Services::cameraRules() {
    if (!cameraRules_) {
        auto loaded = CameraRules::load(cameraRulesPath_);
        if (!loaded) return loaded.error();
        cameraRules_ = std::make_shared<const CameraRules>(std::move(*loaded));
    }
    return cameraRules_;
}

Result<std::unique_ptr<CameraEvidenceGatherer>> Services::makeCameraEvidence(CameraEvidenceListener& listener,
                                                                             CameraEvidenceOptions options) {
    auto rules = cameraRules();
    if (!rules) return rules.error();
    return std::make_unique<CameraEvidenceGatherer>(listener, *rules, std::move(options));
}

OverpassClient::Options Services::overpassOptions() const {
    OverpassClient::Options options;
    options.endpoint = productConfig_->value(QStringLiteral("overpassEndpoint"));
    return options;
}

void Services::fetchCameras(const std::string& boundingBoxText, OverpassClient::Completion completion) const {
    OverpassClient::fetchCameras(boundingBoxText, std::move(completion), overpassOptions());
}

QString Services::cameraOption() const {
    if (!camera_.isEmpty()) return camera_;
    const QString configured = productConfig_->value(QStringLiteral("camera"));
    return configured.isEmpty() ? qEnvironmentVariable("LUMIVEX_CAMERA") : configured;
}

void Services::install(Services* root) {
    installedRoot.store(root);
}

bool Services::hasCurrent() {
    return installedRoot.load() != nullptr;
}

Services& Services::current() {
    Services* root = installedRoot.load();
    if (!root) {
        std::fputs("No composition root is installed: make a Services object at start-up and install it.\n", stderr);
        std::abort();
    }
    return *root;
}

// The managers' process-wide accessors, kept for code written against them: each forwards to
// the installed root. They live here, not beside their classes, so that the managers' own
// libraries do not depend on the root that owns them.
DeviceManager& DeviceManager::shared() {
    return Services::current().deviceManager();
}

CoreDataManager& CoreDataManager::shared() {
    return Services::current().store();
}

FirebaseManager& FirebaseManager::shared() {
    return Services::current().remoteConfig();
}

} // namespace lumivex
