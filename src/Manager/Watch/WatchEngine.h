#pragma once

#include "SightingStore.h"
#include "WatchRule.h"

#include "Manager/Bluetooth/DeviceKindTable.h"
#include "Platform/Bluetooth/RadioPeripheral.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

// One peripheral as a watch scan heard it: its latest advertisement and strongest signal.
struct WatchReading {
    RadioPeripheral peripheral;
    int rssi = 127;
};

// A tracker that travels with the user, found by a scan.
struct WatchAlert {
    WatchTracker tracker;
    WatchRule::Verdict verdict; // the sightings that made it, the places, since when
    QDateTime at;               // the scan that raised it
};

// The watch itself, below any screen: turns each scan's readings into sightings in the store
// (trackers only; every other device is forgotten at once), links a tracker's frames across
// address changes by its family's rules, and raises an alert when the rule holds. The app and
// lumivex-scan both drive it; it neither scans nor shows anything. Main thread.
class WatchEngine {
  public:
    // Whether a radio identifier is one of the user's own devices (the tracked devices).
    using OwnDevice = std::function<bool(const QUuid&)>;

    // Two scans of the same place this close together are one stay.
    static constexpr qint64 sameStaySeconds = 20 * 60;
    // A Samsung tag's next identifier must appear within this time of its last frame.
    static constexpr qint64 rotationLinkSeconds = 35 * 60;

    WatchEngine(SightingStore& store, std::shared_ptr<const DeviceKindTable> kinds, OwnDevice isOwnDevice = {});

    // Records one scan made at `at` at `place`, and returns the alerts it raised (each tracker
    // at most once a day, never one of the user's own). On a store failure nothing of the
    // scan is kept.
    Result<std::vector<WatchAlert>> recordScan(const std::vector<WatchReading>& readings, const QDateTime& at,
                                               const WatchPlace& place);

    // The user says the tracker is theirs (or not): it never alerts again while it is.
    Status markMine(std::int64_t tracker, bool mine = true);

    // The rule's verdict on one tracker now, for a screen that shows it.
    Result<WatchRule::Verdict> verdictFor(std::int64_t tracker, const QDateTime& now);

    SightingStore& store() { return store_; }

  private:
    struct Heard {
        TrackerFrame frame;
        WatchReading reading;
        DeviceVerdict verdict;
    };
    Result<WatchTracker> resolve(const Heard& heard, const QDateTime& at, std::vector<std::int64_t>& seenThisScan);
    Status recordSighting(const WatchTracker& tracker, const Heard& heard, const QDateTime& at,
                          const WatchPlace& place);

    SightingStore& store_;
    std::shared_ptr<const DeviceKindTable> kinds_;
    OwnDevice isOwnDevice_;
    QDateTime lastExpiry_;
};

} // namespace lumivex
