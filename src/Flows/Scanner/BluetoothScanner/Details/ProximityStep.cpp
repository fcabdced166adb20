#include "ProximityStep.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

ProximityStep ProximityStep::forSignalStrength(int rssi) {
    struct Row {
        int from, to;
        const char* text;
        double scale;
    };
    static constexpr Row rows[] = {
        {-100, -90, "0%", 0.32}, {-89, -75, "25%", 0.58}, {-74, -65, "50%", 0.70},
        {-64, -50, "75%", 0.85}, {-49, -1, "100%", 1.0},
    };
    for (const auto& row : rows)
        if (rssi >= row.from && rssi <= row.to) return {QString::fromLatin1(row.text), row.scale};
    return {L10n::detailsSearching(), initialScale};
}

} // namespace lumivex
