#include "ScanGrouping.h"

#include <QHash>
#include <QSet>

#include <unordered_set>

namespace lumivex {

namespace {

const QString& labelOf(const SaveWifi& r) {
    return r.scannerDataWifi;
}
const QString& labelOf(const SaveBLE& r) {
    return r.scannerDataBLE;
}

bool isFavourite(const SaveWifi& r) {
    return r.isTracked || r.ipScannerWifi == historyRouterAddress;
}
bool isFavourite(const SaveBLE& r) {
    return r.isTrackedBLE;
}

template <class Record> QStringList labelsOf(const std::vector<Record>& records) {
    QStringList labels;
    QSet<QString> seen;
    for (const auto& r : records)
        if (!seen.contains(labelOf(r))) {
            seen.insert(labelOf(r));
            labels << labelOf(r);
        }
    return labels;
}

// The records equality is the device key, so a set of records is a set of keys.
template <class Record> std::vector<Record> firstPerDevice(const std::vector<Record>& records, const QString& label) {
    std::vector<Record> kept;
    std::unordered_set<Record> seen;
    for (const auto& r : records)
        if (labelOf(r) == label && seen.insert(r).second) kept.push_back(r);
    return kept;
}

template <class Record> ScanCount count(const std::vector<Record>& records, const QString& label) {
    ScanCount result;
    for (const auto& r : firstPerDevice(records, label)) {
        ++result.total;
        if (!isFavourite(r)) ++result.suspicious;
    }
    return result;
}

template <class Record> ScanSplit<Record> split(const std::vector<Record>& records, const QString& label) {
    ScanSplit<Record> result;
    const auto kept = firstPerDevice(records, label);
    for (const auto& r : kept)
        if (isFavourite(r)) result.tracked.push_back(r);
    const std::unordered_set<Record> favourites(result.tracked.begin(), result.tracked.end());
    for (const auto& r : kept)
        if (!favourites.contains(r)) result.suspicious.push_back(r);
    return result;
}

// Records compared and hashed by their device key, without copying them.
template <class Record> struct KeyHash {
    size_t operator()(const Record* r) const { return std::hash<Record>()(*r); }
};
template <class Record> struct KeyEqual {
    bool operator()(const Record* a, const Record* b) const { return *a == *b; }
};

template <class Record> ScanSummary summarize(const std::vector<Record>& records) {
    ScanSummary summary;
    QHash<QString, int> indexOf;
    std::vector<std::unordered_set<const Record*, KeyHash<Record>, KeyEqual<Record>>> seen;
    // The records of one scan mostly follow each other: look the label up only when it changes.
    const QString* lastLabel = nullptr;
    int index = -1;
    for (const auto& r : records) {
        if (!lastLabel || labelOf(r) != *lastLabel) {
            lastLabel = &labelOf(r);
            const auto it = indexOf.constFind(labelOf(r));
            if (it != indexOf.cend()) {
                index = *it;
            } else {
                index = int(summary.labels.size());
                indexOf.insert(labelOf(r), index);
                summary.labels << labelOf(r);
                summary.counts.emplace_back();
                seen.emplace_back();
            }
        }
        if (!seen[std::size_t(index)].insert(&r).second) continue;
        ScanCount& count = summary.counts[std::size_t(index)];
        ++count.total;
        if (!isFavourite(r)) ++count.suspicious;
    }
    return summary;
}

} // namespace

ScanSummary summarizeScans(const std::vector<SaveWifi>& records) {
    return summarize(records);
}
ScanSummary summarizeScans(const std::vector<SaveBLE>& records) {
    return summarize(records);
}

QStringList scanLabels(const std::vector<SaveWifi>& records) {
    return labelsOf(records);
}
QStringList scanLabels(const std::vector<SaveBLE>& records) {
    return labelsOf(records);
}

ScanCount countScan(const std::vector<SaveWifi>& records, const QString& label) {
    return count(records, label);
}
ScanCount countScan(const std::vector<SaveBLE>& records, const QString& label) {
    return count(records, label);
}

ScanSplit<SaveWifi> splitScan(const std::vector<SaveWifi>& records, const QString& label) {
    return split(records, label);
}
ScanSplit<SaveBLE> splitScan(const std::vector<SaveBLE>& records, const QString& label) {
    return split(records, label);
}

} // namespace lumivex
