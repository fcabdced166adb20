#pragma once

#include "CentralManagerState.h"
#include "RadioPeripheral.h"

#include "Platform/Core/Result.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// What the simulated radio plays, read from JSON:
//
//   { "state": "poweredOn",                       // reported right after creation
//     "stateChanges": [ { "at": 40, "state": "poweredOff" } ],
//     "peripherals": [
//       { "id": "…uuid…",                         // optional: derived from the name and position
//         "name": "Pixel Buds Pro",               // optional: no name advertised
//         "start": 0.2, "interval": 0.5,          // seconds after creation; between advertisements
//         "until": 60,                            // optional: last moment it advertises
//         "rssi": [-61, -63, -60],                // whole dBm, cycled, one per advertisement
//         "manufacturerData": { "0x004C": "07 19 01 14 20" },   // optional, as BlueZ gives them:
//         "serviceData": { "fe2c": "00 f0 0a" },                 //   bytes in hex by company
//         "serviceUuids": [ "0000110b-0000-1000-8000-00805f9b34fb" ], // identifier or service
//         "appearance": 2369 } ] }                               //   UUID (16-bit or full)
//
// Times are seconds on the scheduler's clock from the moment the radio is made, at most a
// week (a replayed stretch of days); intervals at least 10 ms. A script must say something (a state, a state change or
// a peripheral), and a key the radio does not know is refused, so that a typo cannot go unnoticed.
struct SimulatedRadioScript {
    struct StateChange {
        double at = 0;
        CentralManagerState state = CentralManagerState::unknown;
    };
    struct Peripheral {
        RadioPeripheral peripheral;
        double start = 0;
        double interval = 1;
        std::optional<double> until;
        std::vector<int> rssi;
    };

    static constexpr double longestTime = 7 * 86400;
    static constexpr double shortestInterval = 0.01;
    // Room for a crowd of 100,000 peripherals described in full.
    static constexpr qint64 maxFileBytes = 64LL << 20;

    CentralManagerState initialState = CentralManagerState::poweredOn;
    std::vector<StateChange> stateChanges;
    std::vector<Peripheral> peripherals;

    // A script, or why not (BluetoothReason::scriptInvalid), naming `source` and the field.
    static Result<SimulatedRadioScript> parse(const QByteArray& json, const QString& source = QStringLiteral("script"));
    // The same from a file; BluetoothReason::scriptUnreadable when it cannot be read.
    static Result<SimulatedRadioScript> load(const QString& path);
};

} // namespace lumivex
