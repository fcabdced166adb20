#pragma once

#include "ScanPlace.h"

#include "Platform/Location/GeoLocation.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace lumivex {

class CoreDataManager;

// Keeps where and when one scan was made, for the evidence report: the position the machine
// knew when the scan began (never asked for: a scan does not switch positioning on), the time
// zone, the app's version and, for a Wi-Fi scan, the gateway's hardware address. The row is
// written with the scan's first record, so that a scan that stores nothing leaves no trace.
// Main thread.
class ScanPlaceRecorder {
  public:
    // The last known position, if the platform has one.
    using PositionSource = std::function<std::optional<GeoLocation>()>;

    ScanPlaceRecorder(CoreDataManager& store, ScanKind kind, QDateTime scanDate, const PositionSource& position);

    // The scan has just stored a record: the place goes with it, once, under the scan's date
    // or the one given (a record that stands for the scan under a date of its own).
    void scanStored(const std::optional<QDateTime>& recordDate = std::nullopt);
    // The scan's network told its gateway (the first one told is kept).
    void noteGateway(const std::optional<QString>& mac);

    const ScanContext& context() const { return context_; }

  private:
    CoreDataManager& store_;
    ScanKind kind_;
    QDateTime scanDate_;
    ScanContext context_;
    std::optional<ScanPlace> stored_;
};

} // namespace lumivex
