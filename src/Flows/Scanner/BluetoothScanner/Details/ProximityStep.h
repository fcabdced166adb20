#pragma once

#include <QString>

namespace lumivex {

// How close the followed device is, in coarse steps: the text the finder shows and the
// scale of its circle (1 fills the circle's area).
struct ProximityStep {
    QString text;
    double scale = 0.32;

    static constexpr double initialScale = 0.32;
    // The step for a signal strength in dBm: "0%" at -100..-90 up to "100%" from -49 to -1;
    // "Searching" for anything weaker or a strength that is no reading at all (0 dBm or
    // more, as the list shows "-" for them).
    static ProximityStep forSignalStrength(int rssi);
};

} // namespace lumivex
