#pragma once

#include "EvidenceReport.h"
#include "ReportReason.h"

#include "Manager/CoreData/ScanPlace.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace lumivex {

class CoreDataManager;
class PersistentContainer;

// Reads stored scans back for a report: exactly what the history keeps, with what the scan
// kept about itself (ScanPlace). A scan is the set of records that carry one date. Each host
// or device appears once, the user's own first, as the stored scan's details show them; a
// Wi-Fi host that was not in the previous scan of its network is marked new. Names are read
// as stored, hidden characters and all: the writers escape them.
//
// Any thread: every read opens a connection of its own and closes it.
class ReportReader {
  public:
    explicit ReportReader(PersistentContainer& container) : container_(container) {}
    // A reader of the store, opened first if it is not open: a store that cannot be opened
    // is an error here, never a stop.
    static Result<ReportReader> of(CoreDataManager& store);

    // The newest scan of the kind; none when the store holds none.
    Result<std::optional<ReportScan>> newest(ScanKind kind);
    // The scan of the kind with exactly this date; none when there is none.
    Result<std::optional<ReportScan>> at(ScanKind kind, const QDateTime& date);
    // Every scan of the kind that began in [from, until), oldest first.
    Result<std::vector<ReportScan>> between(ScanKind kind, const QDateTime& from, const QDateTime& until);

  private:
    // `choose` picks dates (milliseconds since 1970) out of every date of the kind, newest first.
    template <class Choose> Result<std::vector<ReportScan>> read(ScanKind kind, Choose choose);

    PersistentContainer& container_;
};

} // namespace lumivex
