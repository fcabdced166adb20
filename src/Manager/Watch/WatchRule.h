#pragma once

#include "SightingStore.h"

#include <QDateTime>

#include <vector>

namespace lumivex {

// When a tracker is following the user: heard away from its owner at three or more places
// that are surely apart (WatchPlace::distinct), over at least 30 minutes, within 24 hours.
// A tag that stays at one place (a neighbour's), passes once (on a train) or is near its
// owner never qualifies; a position that jumps by less than its accuracy is no new place.
struct WatchRule {
    static constexpr int minimumPlaces = 3;
    static constexpr qint64 minimumSpanSeconds = 30 * 60;
    static constexpr qint64 windowSeconds = 24 * 60 * 60;

    struct Verdict {
        bool alert = false;
        // The sightings that count (not near the owner, within the window), oldest first, and
        // the first sighting at each distinct place among them.
        std::vector<WatchSighting> counted;
        std::vector<WatchSighting> places;
        QDateTime since; // the first counted sighting (clipped to the window)
    };

    // `sightings` of one tracker, oldest first; `now` the time of the latest scan.
    static Verdict judge(const std::vector<WatchSighting>& sightings, const QDateTime& now);
};

} // namespace lumivex
