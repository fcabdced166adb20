#pragma once

#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumivex {

// The kinds of scan the store keeps, as the "kindScan" column names them.
enum class ScanKind { wifi, ble };
QString toString(ScanKind kind); // "wifi", "ble"

// Where and when one scan was made, as far as the machine knew at its start. An evidence
// report quotes it; nothing else reads it.
struct ScanContext {
    std::optional<double> latitude;       // degrees (WGS84)
    std::optional<double> longitude;      // degrees (WGS84)
    std::optional<double> accuracyMeters; // of the position, when the positioning service said
    QString timeZone;                     // IANA name ("Europe/Berlin"); empty when unknown
    std::optional<int> utcOffsetSeconds;  // east of UTC, at the scan's date
    std::optional<QString> gatewayMac;    // the default gateway's hardware address (Wi-Fi)
    QString appVersion;                   // of the app that made the scan

    // The time zone and the app's version now, for a scan made at `date`.
    static ScanContext now(const QDateTime& date);

    friend bool operator==(const ScanContext&, const ScanContext&) = default;
};

// Typed access to one object of the entity "ScanPlace": one row per scan that stored
// anything, keyed by the scan's kind and date (the date its records carry).
class ScanPlace {
  public:
    static inline const QString entityName = QStringLiteral("ScanPlace");

    explicit ScanPlace(ManagedObjectPtr object) : object_(std::move(object)) {}
    const ManagedObjectPtr& object() const { return object_; }

    std::optional<QString> kindScan() const;
    std::optional<QDateTime> dateScan() const;
    ScanContext context() const;

    void setKindScan(ScanKind kind);
    void setDateScan(const QDateTime& date);
    void setContext(const ScanContext& context);

    // A ScanContext read from any "ScanPlace" object (a fetched one, too).
    static ScanContext contextOf(const ManagedObject& object);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
