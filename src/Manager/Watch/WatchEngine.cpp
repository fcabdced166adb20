#include "WatchEngine.h"

#include <algorithm>
#include <map>

namespace lumivex {

WatchEngine::WatchEngine(SightingStore& store, std::shared_ptr<const DeviceKindTable> kinds, OwnDevice isOwnDevice)
    : store_(store), kinds_(kinds ? std::move(kinds) : DeviceKindTable::shipped()),
      isOwnDevice_(std::move(isOwnDevice)) {}

Result<WatchTracker> WatchEngine::resolve(const Heard& heard, const QDateTime& at,
                                          std::vector<std::int64_t>& seenThisScan) {
    const TrackerFrame& frame = heard.frame;
    auto known = store_.trackerByIdentity(frame.family, frame.identity);
    if (!known) return known.error();
    std::optional<WatchTracker> tracker = std::move(*known);
    if (!tracker && frame.counter) {
        // A tag that changed its identifier: the one whose counter this one follows, heard a
        // moment ago, and not heard in this scan under its old identifier. Two candidates
        // are two tags whose counters happen to meet: neither is taken.
        const std::uint32_t c = *frame.counter;
        std::vector<std::uint32_t> previous;
        for (std::uint32_t back : {1u, 2u})
            if (c >= back) previous.push_back(c - back);
        auto candidates = store_.trackersWithCounter(frame.family, previous, at.addSecs(-rotationLinkSeconds));
        if (!candidates) return candidates.error();
        std::erase_if(*candidates, [&](const WatchTracker& t) {
            return std::find(seenThisScan.begin(), seenThisScan.end(), t.id) != seenThisScan.end();
        });
        if (candidates->size() == 1) tracker = candidates->front();
    }
    const bool own = isOwnDevice_ && isOwnDevice_(heard.reading.peripheral.identifier);
    if (!tracker) {
        WatchTracker made;
        made.family = frame.family;
        made.identity = frame.identity;
        made.counter = frame.counter;
        made.kind = heard.verdict.kind;
        made.reasons = heard.verdict.reasons;
        made.name = heard.reading.peripheral.name;
        made.radioId = heard.reading.peripheral.identifier;
        made.firstSeen = at;
        made.lastSeen = at;
        made.mine = own;
        if (auto inserted = store_.insertTracker(made); !inserted) return inserted.error();
        seenThisScan.push_back(made.id);
        return made;
    }
    tracker->identity = frame.identity;
    tracker->counter = frame.counter;
    tracker->kind = heard.verdict.kind;
    tracker->reasons = heard.verdict.reasons;
    if (heard.reading.peripheral.name) tracker->name = heard.reading.peripheral.name;
    tracker->radioId = heard.reading.peripheral.identifier;
    tracker->lastSeen = std::max(tracker->lastSeen, at);
    if (auto updated = store_.updateTracker(*tracker); !updated) return updated.error();
    if (own && !tracker->mine) {
        if (auto marked = store_.setMine(tracker->id, true); !marked) return marked.error();
        tracker->mine = true;
    }
    seenThisScan.push_back(tracker->id);
    return *tracker;
}

Status WatchEngine::recordSighting(const WatchTracker& tracker, const Heard& heard, const QDateTime& at,
                                   const WatchPlace& place) {
    const std::optional<int> rssi =
        heard.reading.rssi < 0 && heard.reading.rssi >= -127 ? std::optional(heard.reading.rssi) : std::nullopt;
    auto latest = store_.latestSighting(tracker.id);
    if (!latest) return latest.error();
    if (*latest && (*latest)->separation == heard.frame.separation && WatchPlace::same((*latest)->place, place) &&
        (*latest)->lastSeen.secsTo(at) <= sameStaySeconds && (*latest)->lastSeen <= at)
        return store_.extendSighting((*latest)->id, at, rssi);
    WatchSighting sighting;
    sighting.tracker = tracker.id;
    sighting.firstSeen = at;
    sighting.lastSeen = at;
    sighting.separation = heard.frame.separation;
    sighting.rssi = rssi;
    sighting.place = place;
    return store_.insertSighting(sighting);
}

Result<std::vector<WatchAlert>> WatchEngine::recordScan(const std::vector<WatchReading>& readings, const QDateTime& at,
                                                        const WatchPlace& place) {
    // One entry per tracker identity: a tag that changed its address during the scan is
    // heard under two identifiers with one identity.
    std::map<std::pair<TrackerFamily, QByteArray>, Heard> heard;
    for (const auto& reading : readings) {
        DeviceVerdict verdict = kinds_->classify(reading.peripheral.name, reading.peripheral.advertisement.get());
        if (verdict.kind != DeviceKind::tracker) continue;
        TrackerFrame frame = readTrackerFrame(reading.peripheral);
        auto [it, inserted] = heard.try_emplace({frame.family, frame.identity});
        if (inserted || reading.rssi > it->second.reading.rssi) {
            it->second.frame = std::move(frame);
            it->second.reading = reading;
            it->second.verdict = std::move(verdict);
        }
    }

    std::vector<WatchAlert> alerts;
    std::vector<WatchTracker> toJudge;
    const Status recorded = store_.transaction([&]() -> Status {
        std::vector<std::int64_t> seenThisScan;
        for (const auto& [key, one] : heard) {
            auto tracker = resolve(one, at, seenThisScan);
            if (!tracker) return tracker.error();
            if (auto s = recordSighting(*tracker, one, at, place); !s) return s;
            if (one.frame.separation != Separation::withOwner && !tracker->mine) toJudge.push_back(*tracker);
        }
        for (auto& tracker : toJudge) {
            auto sightings = store_.sightings(tracker.id, at.addSecs(-WatchRule::windowSeconds));
            if (!sightings) return sightings.error();
            WatchRule::Verdict verdict = WatchRule::judge(*sightings, at);
            if (!verdict.alert) continue;
            auto claimed = store_.claimAlert(tracker.id, at, at.addSecs(-WatchRule::windowSeconds));
            if (!claimed) return claimed.error();
            if (!*claimed) continue;
            tracker.alertedAt = at;
            alerts.push_back(WatchAlert{tracker, std::move(verdict), at});
        }
        return {};
    });
    if (!recorded) return recorded.error();

    // Old sightings go once an hour, outside the scan's transaction.
    if (!lastExpiry_.isValid() || lastExpiry_.secsTo(at) >= 3600 || at < lastExpiry_) {
        lastExpiry_ = at;
        if (auto expired = store_.expire(SightingStore::expiredBefore(at)); !expired) return expired.error();
    }
    return alerts;
}

Status WatchEngine::markMine(std::int64_t tracker, bool mine) {
    return store_.setMine(tracker, mine);
}

Result<WatchRule::Verdict> WatchEngine::verdictFor(std::int64_t tracker, const QDateTime& now) {
    auto sightings = store_.sightings(tracker, now.addSecs(-WatchRule::windowSeconds));
    if (!sightings) return sightings.error();
    return WatchRule::judge(*sightings, now);
}

} // namespace lumivex
