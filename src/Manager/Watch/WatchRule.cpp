#include "WatchRule.h"

#include <algorithm>

namespace lumivex {

WatchRule::Verdict WatchRule::judge(const std::vector<WatchSighting>& sightings, const QDateTime& now) {
    Verdict verdict;
    const QDateTime windowStart = now.addSecs(-windowSeconds);
    for (const auto& s : sightings) {
        if (s.separation == Separation::withOwner || s.lastSeen < windowStart || s.firstSeen > now) continue;
        verdict.counted.push_back(s);
        if (!s.place.isKnown()) continue;
        // A place counts when it is surely apart from every place counted so far: two
        // places that might be one are one.
        const bool elsewhere = std::all_of(verdict.places.begin(), verdict.places.end(), [&](const WatchSighting& p) {
            return WatchPlace::distinct(p.place, s.place);
        });
        if (elsewhere) verdict.places.push_back(s);
    }
    if (verdict.counted.empty()) return verdict;
    verdict.since = std::max(verdict.counted.front().firstSeen, windowStart);
    QDateTime last = verdict.counted.front().lastSeen;
    for (const auto& s : verdict.counted)
        last = std::max(last, s.lastSeen);
    verdict.alert = int(verdict.places.size()) >= minimumPlaces && verdict.since.secsTo(last) >= minimumSpanSeconds;
    return verdict;
}

} // namespace lumivex
