#pragma once

#include "SaveBLE.h"
#include "SaveWifi.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lumivex {

// How the history turns records into scans. A scan is the set of records sharing a date
// label; within a scan each device counts once (its first record), keyed by address
// (Wi-Fi) or identifier (Bluetooth), absent keys counting as one.

// The router's address: a Wi-Fi host there is always one of the user's own.
inline const QString historyRouterAddress = QStringLiteral("192.168.1.1");

// The distinct labels in record order (records come newest first, so scans do too).
QStringList scanLabels(const std::vector<SaveWifi>& records);
QStringList scanLabels(const std::vector<SaveBLE>& records);

struct ScanCount {
    int total = 0;
    int suspicious = 0;
    friend bool operator==(const ScanCount&, const ScanCount&) = default;
};

ScanCount countScan(const std::vector<SaveWifi>& records, const QString& label);
ScanCount countScan(const std::vector<SaveBLE>& records, const QString& label);

// Every scan of a record list at once, in one pass: the labels (as scanLabels gives them)
// and each scan's counts (as countScan gives them). For histories of many thousand records.
struct ScanSummary {
    QStringList labels;
    std::vector<ScanCount> counts; // one per label
};
ScanSummary summarizeScans(const std::vector<SaveWifi>& records);
ScanSummary summarizeScans(const std::vector<SaveBLE>& records);

// One scan's devices as the details show them: favourites first, then the rest.
template <class Record> struct ScanSplit {
    std::vector<Record> tracked;
    std::vector<Record> suspicious;
};

ScanSplit<SaveWifi> splitScan(const std::vector<SaveWifi>& records, const QString& label);
ScanSplit<SaveBLE> splitScan(const std::vector<SaveBLE>& records, const QString& label);

} // namespace lumivex
