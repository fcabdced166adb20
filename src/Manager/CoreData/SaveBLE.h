#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace lumivex {

// One stored Bluetooth device as the history shows it. Records compare (and hash) by
// identifier alone; two records without identifier are equal.
struct SaveBLE {
    QString scannerDataBLE; // the scan's date label, the grouping key
    std::optional<QUuid> idScannerBLE;
    std::optional<QString> nameScannerBLE;
    bool isTrackedBLE = false;
    QDateTime dateScannerBLE;              // the scan's exact date (UTC), which the label rounds
    std::optional<int> rssiScannerBLE;     // the strongest signal heard, in dBm
    std::optional<QString> kindScannerBLE; // what it looked like (a stored device verdict)

    friend bool operator==(const SaveBLE& a, const SaveBLE& b) { return a.idScannerBLE == b.idScannerBLE; }
};

inline size_t qHash(const SaveBLE& record, size_t seed = 0) {
    return record.idScannerBLE ? ::qHash(*record.idScannerBLE, seed) : seed;
}

} // namespace lumivex

template <> struct std::hash<lumivex::SaveBLE> {
    size_t operator()(const lumivex::SaveBLE& record) const { return lumivex::qHash(record); }
};
