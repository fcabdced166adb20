#pragma once

#include "Manager/Bluetooth/BluetoothManager.h"
#include "Manager/Watch/WatchEngine.h"
#include "Manager/Watch/WatchPlaceSource.h"
#include "Manager/Watch/WatchSession.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace lumivex {

class DesktopNotifications;
class LocationService;

// The app's own watch for trackers: runs the watch session while the app runs and "Watch for
// trackers" is on (the preference lumivex-scan reads too), and tells the user of an alert with
// a desktop notification, or, where no notification service runs, through the app's own line
// (onInAppAlert). "Show" and "It's mine" work from either. Main thread.
class WatchController {
  public:
    struct Dependencies {
        std::shared_ptr<Scheduler> scheduler;
        std::shared_ptr<Preferences> preferences;
        QString storePath;
        BluetoothManager::CentralFactory radio;    // a radio of the watch's own
        std::shared_ptr<LocationService> location; // none: networks only
        WatchEngine::OwnDevice isOwnDevice;
        // Made when the first alert is to be shown; none: the app's own line only.
        std::function<std::shared_ptr<DesktopNotifications>()> notifications;
        WatchSession::Options options;
        WatchSession::Clock wallClock;                             // none: the system's
        std::function<std::unique_ptr<WatchPlaceSource>()> places; // none: the system's
    };

    explicit WatchController(Dependencies dependencies);
    ~WatchController();

    bool isEnabled() const;
    // Stores the switch and starts or stops watching; switching off deletes expired sightings.
    void setEnabled(bool enabled);
    // Starts watching when the switch is on (at launch); when it is off, deletes the sightings
    // that expired meanwhile.
    void resume();
    bool isRunning() const { return session_ && session_->isRunning(); }

    // Deletes every sighting (the settings' "Clear tracker sightings").
    Status clearSightings();
    // The user says the tracker is theirs (from the screen, the line or the notification).
    Status markMine(std::int64_t tracker);

    // The store the screens read from, opened on first use; null (and `problem` set) when it
    // cannot be opened.
    SightingStore* store(std::optional<Error>* problem = nullptr);
    WatchEngine* engine();

    // The newest alert of the last day not answered with "It's mine", for the app's line at start.
    std::optional<std::int64_t> pendingAlert();

    // What the app does with an alert: open its screen, or show its own line.
    std::function<void(std::int64_t tracker)> onShowTracker;
    std::function<void(std::int64_t tracker, const QString& text)> onInAppAlert;
    // The watch cannot scan (the text says why) or works again (empty text).
    std::function<void(const QString& problem)> onProblem;

    // The words of an alert (title and body), in the user's language.
    static QString alertText(const WatchAlert& alert, const QDateTime& now);

  private:
    void alerted(const WatchAlert& alert);
    QDateTime wallNow() const;
    // Deletes the sightings that expired by now.
    void expireOld();

    Dependencies deps_;
    std::unique_ptr<SightingStore> store_;
    std::unique_ptr<WatchEngine> engine_;
    std::unique_ptr<WatchPlaceSource> places_;
    std::unique_ptr<WatchSession> session_;
    std::shared_ptr<DesktopNotifications> notifications_;
};

} // namespace lumivex
