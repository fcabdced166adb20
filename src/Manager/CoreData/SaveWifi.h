#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

namespace lumivex {

// One stored Wi-Fi host as the history shows it. Records compare (and hash) by address
// alone, so a set holds one record per address, whichever scan it came from.
struct SaveWifi {
    // The image every Wi-Fi history record carries (an asset name; the screens load it).
    static const QString wifiImage;

    QString scannerDataWifi; // the scan's date label, which groups hosts into scans
    std::optional<QString> ipScannerWifi;
    std::optional<QString> nameScanner;
    bool isTracked = false;
    std::optional<QString> imageWiFi;
    std::optional<QString> macScannerWifi;     // the host's hardware address, when it was known
    std::optional<QString> networkScannerWifi; // the network of the scan (wifiNetworkKey)
    std::optional<QString> cameraScannerWifi;  // why it looked like a camera (a stored camera verdict)
    std::optional<QString> brandScannerWifi;   // the maker of its hardware address, when it was known
    QDateTime dateScannerWifi;                 // the scan's exact date (UTC), which the label rounds

    friend bool operator==(const SaveWifi& a, const SaveWifi& b) { return a.ipScannerWifi == b.ipScannerWifi; }
};

inline size_t qHash(const SaveWifi& record, size_t seed = 0) {
    return record.ipScannerWifi ? ::qHash(*record.ipScannerWifi, seed) : seed;
}

} // namespace lumivex

template <> struct std::hash<lumivex::SaveWifi> {
    size_t operator()(const lumivex::SaveWifi& record) const { return lumivex::qHash(record); }
};
