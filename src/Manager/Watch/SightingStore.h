#pragma once

#include "TrackerFrame.h"
#include "WatchPlace.h"

#include "Manager/CoreData/SqliteConnection.h"
#include "Manager/Devices/DeviceVerdict.h"
#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

// A tracker as the watch knows it: one per identity its family links by (TrackerFrame).
struct WatchTracker {
    std::int64_t id = 0;
    TrackerFamily family = TrackerFamily::other;
    QByteArray identity; // the latest one
    std::optional<std::uint32_t> counter;
    DeviceKind kind = DeviceKind::tracker;
    std::vector<DeviceReason> reasons;
    std::optional<QString> name;
    QUuid radioId; // the radio identifier of its latest frame: the finder follows this one
    QDateTime firstSeen;
    QDateTime lastSeen;
    bool mine = false;
    std::optional<QDateTime> alertedAt;
};

// One stay of a tracker at one place: the scans that heard it there one after another.
struct WatchSighting {
    std::int64_t id = 0;
    std::int64_t tracker = 0;
    QDateTime firstSeen;
    QDateTime lastSeen;
    int scans = 1;
    Separation separation = Separation::unknown;
    std::optional<int> rssi; // the strongest of the stay
    WatchPlace place;
};

// The sightings of the watch, in the app's store file (the tables WatchTracker and
// WatchSighting), on a connection of its own. It lives on one thread (the main one); the app
// and lumivex-scan may each have one on the same file at the same time: SQLite's locking
// keeps them apart, and an alert is claimed in the file, so only one of them raises it.
//
// Nothing here leaves the machine. Sightings last seen more than 30 days ago go (expire), and
// clear() deletes them all at the user's word.
class SightingStore {
  public:
    static constexpr qint64 retentionDays = 30;

    // Opens (and brings up to date) the store at `storePath`, and deletes what expired by
    // `now` (expire()): scans are not the only time old sightings go, since none run while
    // the watch is off. An invalid `now` deletes nothing. The error is a StoreReason, worded as
    // the app words store problems; the file is then left as it is.
    static Result<std::unique_ptr<SightingStore>> open(const QString& storePath, const QDateTime& now);
    // The time before which sightings have expired at `now`.
    static QDateTime expiredBefore(const QDateTime& now) { return now.addDays(-retentionDays); }

    // Runs `work` in one transaction: all its writes or none. `work` returns whether to keep them.
    Status transaction(const std::function<Status()>& work);

    Result<std::optional<WatchTracker>> tracker(std::int64_t id);
    Result<std::optional<WatchTracker>> trackerByIdentity(TrackerFamily family, const QByteArray& identity);
    // The trackers of `family` last heard since `since` whose counter is one of `counters`.
    Result<std::vector<WatchTracker>>
    trackersWithCounter(TrackerFamily family, const std::vector<std::uint32_t>& counters, const QDateTime& since);
    // Every tracker with a sighting, the one heard last first.
    Result<std::vector<WatchTracker>> trackers();
    // Sets id (and firstSeen/lastSeen as given).
    Status insertTracker(WatchTracker& tracker);
    // What a new frame of a known tracker brings: its identity (a Samsung tag's changes), counter,
    // radio identifier, name, verdict and the time.
    Status updateTracker(const WatchTracker& tracker);
    Status setMine(std::int64_t tracker, bool mine);
    // Records the alert for `tracker` at `at` unless it is the user's own, or one was recorded
    // since `onlyIfNoneSince`; true when this call recorded it (another process did not).
    Result<bool> claimAlert(std::int64_t tracker, const QDateTime& at, const QDateTime& onlyIfNoneSince);

    Result<std::optional<WatchSighting>> latestSighting(std::int64_t tracker);
    // The sightings of `tracker` that lasted until `since` or later, oldest first.
    Result<std::vector<WatchSighting>> sightings(std::int64_t tracker, const QDateTime& since = {});
    Status insertSighting(WatchSighting& sighting);
    // One more scan of the same stay.
    Status extendSighting(std::int64_t sighting, const QDateTime& lastSeen, std::optional<int> rssi);

    // Deletes sightings last seen before `before`, trackers with none left that are not the
    // user's own, and networks no sighting names any more. Returns how many sightings went.
    Result<int> expire(const QDateTime& before);
    // Deletes every sighting and every tracker (the user's own marks too: they asked for none),
    // and the networks they were heard on.
    Status clear();

    Result<std::int64_t> sightingCount();

  private:
    explicit SightingStore(std::unique_ptr<SqliteConnection> db) : db_(std::move(db)) {}
    Result<std::vector<WatchTracker>> readTrackers(SqliteStatement& statement);
    // The number of the row of `table` holding `values` (in `columns`), made if there is none.
    Result<std::int64_t> rowFor(const char* table, const std::vector<QString>& columns,
                                const std::vector<QString>& values);
    Result<std::int64_t> networkId(const QString& network);
    Result<std::int64_t> verdictId(DeviceKind kind, const std::vector<DeviceReason>& reasons);

    std::unique_ptr<SqliteConnection> db_;
    bool inTransaction_ = false;
    std::map<QString, std::int64_t> knownIds_;
};

} // namespace lumivex
