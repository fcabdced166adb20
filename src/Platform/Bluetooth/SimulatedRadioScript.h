#pragma once

#include "CentralManagerState.h"
#include "RadioPeripheral.h"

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
//         "rssi": [-61, -63, -60] } ] }           // cycled, one value per advertisement
//
// Times are seconds on the scheduler's clock from the moment the radio is made.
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

    CentralManagerState initialState = CentralManagerState::poweredOn;
    std::vector<StateChange> stateChanges;
    std::vector<Peripheral> peripherals;

    // Parses a script; on failure returns nothing and sets `error` to a one-line reason.
    static std::optional<SimulatedRadioScript> parse(const QByteArray& json, QString* error = nullptr);
    static std::optional<SimulatedRadioScript> load(const QString& path, QString* error = nullptr);
};

} // namespace lumivex
