#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace lumivex {

// One untracked device of a Bluetooth device list, gathered before it is written to the
// history. Compared (and hashed) by identifier alone.
struct SaveBLEScan {
    QDateTime scannerDataBLE; // the scan's date
    std::optional<QUuid> idScannerBLE;
    QString nameScannerBLE; // the "unknown" text stands in for a missing name
    bool isTrackedBLE = false;

    friend bool operator==(const SaveBLEScan& a, const SaveBLEScan& b) { return a.idScannerBLE == b.idScannerBLE; }
};

inline size_t qHash(const SaveBLEScan& record, size_t seed = 0) {
    return record.idScannerBLE ? ::qHash(*record.idScannerBLE, seed) : seed;
}

} // namespace lumivex

template <> struct std::hash<lumivex::SaveBLEScan> {
    size_t operator()(const lumivex::SaveBLEScan& record) const { return lumivex::qHash(record); }
};
