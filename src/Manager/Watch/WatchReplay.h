#pragma once

#include "WatchEngine.h"
#include "WatchSession.h"

#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <vector>

namespace lumivex {

// A scripted stretch of days for the watch, played on the virtual clock in seconds: the radio
// (the simulated radio's script: its peripherals with their frames and times), where the
// machine was when (positions with their accuracy, networks, or nowhere known), and which
// devices are the user's own. The README documents the format:
//
//   { "start": "2026-03-02T06:00:00Z",            // wall time of second 0 (this one if absent)
//     "until": 57600,                             // seconds to play (default: the radio's last
//                                                 //   moment plus one scan interval)
//     "scan": { "interval": 300, "window": 30 },  // optional: the watch's scan schedule
//     "mine": [ "…uuid…" ],                       // optional: radio identifiers of the user's own
//     "places": [                                 // from "at" on, until the next entry
//       { "at": 0, "position": [52.5200, 13.4050], "accuracy": 25 },
//       { "at": 3600, "network": { "gateway": "aa:bb:cc:00:00:01", "subnet": "192.168.1.0/24" } },
//       { "at": 7200 } ],                         // nowhere known
//     "radio": { "peripherals": [ … ] } }         // SimulatedRadioScript
//
// A key the replay does not know is refused, as the radio refuses its own, so that a typo
// cannot pass for a day without alerts.
struct WatchReplayScript {
    struct PlaceChange {
        double at = 0;
        WatchPlace place;
    };

    QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-02T06:00:00Z"), Qt::ISODate);
    double until = 0;
    WatchSession::Options scan;
    QSet<QUuid> mine;
    std::vector<PlaceChange> places;
    SimulatedRadioScript radio;

    // A script, or why not (BluetoothReason::scriptInvalid), naming `source` and the field.
    static Result<WatchReplayScript> parse(const QByteArray& json, const QString& source = QStringLiteral("replay"));
    static Result<WatchReplayScript> load(const QString& path);

    // Where the machine is at `seconds`.
    WatchPlace placeAt(double seconds) const;
};

// Plays a script against a store of its own (a temporary file unless `storePath` is given)
// with the scheduler installed for the time (a virtual one), and calls `alerted` for every
// alert in time order. Main thread; nothing reaches a radio or a network.
struct WatchReplay {
    static Status run(const WatchReplayScript& script, const std::function<void(const WatchAlert&)>& alerted,
                      const QString& storePath = {});
};

} // namespace lumivex
