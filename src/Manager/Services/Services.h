#pragma once

#include "Manager/Bluetooth/BluetoothManager.h"
#include "Manager/Overpass/OverpassClient.h"
#include "Platform/Core/Result.h"
#include "Platform/Lan/Evidence/CameraEvidenceOptions.h"
#include "Platform/Lan/LanSweepOptions.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace lumivex {

class CameraEvidenceGatherer;
class CameraEvidenceListener;
class CameraRules;
class CoreDataManager;
class DeviceManager;
class DeviceRepository;
class FirebaseManager;
class LanScanner;
class LanScannerListener;
class LocationManager;
class LocationService;
class Preferences;
class ProductConfig;
class Scheduler;

// The composition root: made once at start-up by the app or by lumivex-scan (a test makes its
// own from simulated parts) and the owner of every long-lived service. Coordinators take what
// a screen or view model needs from it and pass it on through constructors; nothing below the
// app reaches for a process-wide instance.
//
// The managers' `shared()` accessors forward to the root installed with install(), for code
// that is written against them. Services are made on first use, so a command that sweeps the
// network never opens the store or the radio. Main thread, except where noted.
class Services {
  public:
    // What the root is built from; an empty member means the real thing, configured as the
    // app is (product settings, environment, command line).
    // Makes the LAN scanners; may give none (a test that must not sweep anything).
    using LanScannerFactory =
        std::function<std::unique_ptr<LanScanner>(LanScannerListener& listener, LanSweepOptions options)>;

    struct Parts {
        std::shared_ptr<Scheduler> scheduler;         // the installed scheduler
        std::shared_ptr<ProductConfig> productConfig; // the product settings of the process
        std::shared_ptr<Preferences> preferences;     // preferences.json in the user's config folder
        QString storePath;                            // Korvanta.sqlite in the user's data folder
        BluetoothManager::CentralFactory radio;       // the radio of CentralManager::defaultSpec()
        std::shared_ptr<LocationService> location;    // LocationService::createDefault()
        QString camera;                               // the "camera" product setting
        LanScannerFactory lanScanner;                 // LanScanner itself
        QString cameraRules;                          // CameraRules::bundledPath()
    };

    explicit Services(Parts parts = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Scheduler& scheduler() const { return *scheduler_; }
    ProductConfig& productConfig() const { return *productConfig_; }
    Preferences& preferences() const { return *preferences_; }
    const std::shared_ptr<Preferences>& preferencesPointer() const { return preferences_; }

    // The object store, opened on first use. Any thread.
    CoreDataManager& store();
    // Where the store's file is (it may not exist yet).
    const QString& storePath() const { return storePath_; }
    // The tracked devices in the store.
    const std::shared_ptr<DeviceRepository>& deviceRepository();
    // The hub of the Bluetooth chain. Making it makes the radio, so scanning begins as soon as
    // the radio reports powered on: ask for it when a screen needs devices.
    DeviceManager& deviceManager();
    const std::shared_ptr<LocationManager>& locationManager();
    // A central manager of the app's radio of its own, for a screen that only wants to know
    // whether the radio may be used.
    std::unique_ptr<CentralManager> makeCentralManager(CentralManagerDelegate& delegate) const;
    // The remote rating-prompt style, fetched by the start screen.
    FirebaseManager& remoteConfig();

    // A LAN scanner reporting to `listener`; the app's own options unless given. Null when
    // the root was given a factory that makes none.
    std::unique_ptr<LanScanner> makeLanScanner(LanScannerListener& listener, LanSweepOptions options = {}) const;
    // The camera rules the app ships, read on first use and kept; the error when the file
    // cannot be read or is damaged (asked again next time).
    Result<std::shared_ptr<const CameraRules>> cameraRules();
    // Camera evidence for the hosts of a sweep run with `options`, reporting to `listener`.
    Result<std::unique_ptr<CameraEvidenceGatherer>> makeCameraEvidence(CameraEvidenceListener& listener,
                                                                       CameraEvidenceOptions options = {});
    // The public-camera client's options: the endpoint of the product settings.
    OverpassClient::Options overpassOptions() const;
    void fetchCameras(const std::string& boundingBoxText, OverpassClient::Completion completion) const;
    // The camera the app shows: "pattern", a video file, or empty for the machine's first
    // camera. The app makes its sources from it (CaptureSourceFactory), which keeps Qt
    // Multimedia out of the command-line tool.
    QString cameraOption() const;

    // The root the `shared()` accessors forward to; the app and the command line install
    // theirs and uninstall it (nullptr) before it goes. Asking with none installed is a
    // programming error and stops the process.
    static void install(Services* root);
    static Services& current();
    static bool hasCurrent();

  private:
    std::shared_ptr<Scheduler> scheduler_;
    std::shared_ptr<ProductConfig> productConfig_;
    std::shared_ptr<Preferences> preferences_;
    QString storePath_;
    BluetoothManager::CentralFactory radio_;
    std::shared_ptr<LocationService> location_;
    QString camera_;
    LanScannerFactory lanScanner_;
    QString cameraRulesPath_;

    std::mutex storeMutex_;
    std::unique_ptr<CoreDataManager> store_;
    std::shared_ptr<DeviceRepository> repository_;
    std::shared_ptr<LocationManager> locationManager_;
    std::unique_ptr<DeviceManager> deviceManager_;
    std::unique_ptr<FirebaseManager> remoteConfig_;
    std::shared_ptr<const CameraRules> cameraRules_;
};

} // namespace lumivex
