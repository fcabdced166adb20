#include "WiFiHostIdentity.h"

#include "Platform/Lan/Ipv4.h"

#include <QHash>

#include <bit>

namespace lumivex {

std::optional<QString> wifiNetworkKey(const std::optional<QString>& ip, const std::optional<QString>& mask) {
    if (!ip || !mask) return std::nullopt;
    const auto address = ipv4::fromString(*ip);
    const auto netmask = ipv4::fromString(*mask);
    if (!address || !netmask) return std::nullopt;
    // A mask is ones then zeros; anything else is not a mask.
    const int prefix = std::countl_one(*netmask);
    if (ipv4::maskOfPrefix(prefix) != *netmask) return std::nullopt;
    return QStringLiteral("%1/%2").arg(ipv4::toString(*address & *netmask)).arg(prefix);
}

std::optional<QString> wifiHostKey(const std::optional<QString>& mac, const std::optional<QString>& ip) {
    if (mac && !mac->isEmpty()) return mac->toUpper();
    if (ip && !ip->isEmpty()) return *ip;
    return std::nullopt;
}

PreviousWiFiScan::PreviousWiFiScan(const std::vector<SaveWifi>& records) : exists_(!records.empty()) {
    for (const auto& record : records)
        if (const auto key = wifiHostKey(record.macScannerWifi, record.ipScannerWifi)) keys_.insert(*key);
}

bool PreviousWiFiScan::isNew(const std::optional<QString>& mac, const std::optional<QString>& ip) const {
    if (!exists_) return false;
    const auto key = wifiHostKey(mac, ip);
    return key && !keys_.contains(*key);
}

QSet<QString> newHostKeysOfScan(const std::vector<SaveWifi>& records, const QString& label) {
    struct Previous {
        std::optional<QString> label; // the previous scan of the network, once met
        QSet<QString> keys;
    };
    QHash<QString, Previous> previousByNetwork;
    std::vector<const SaveWifi*> scan;
    bool inScan = false, pastScan = false;
    for (const auto& record : records) {
        if (record.scannerDataWifi == label) {
            // Only the scan's own block: a later block of the label is older than it.
            if (pastScan) continue;
            inScan = true;
            scan.push_back(&record);
            if (record.networkScannerWifi) previousByNetwork.insert(*record.networkScannerWifi, {});
            continue;
        }
        if (!inScan) continue; // newer than the scan
        pastScan = true;
        if (!record.networkScannerWifi) continue;
        const auto it = previousByNetwork.find(*record.networkScannerWifi);
        if (it == previousByNetwork.end()) continue;
        if (!it->label) it->label = record.scannerDataWifi;
        if (*it->label != record.scannerDataWifi) continue;
        if (const auto key = wifiHostKey(record.macScannerWifi, record.ipScannerWifi)) it->keys.insert(*key);
    }
    QSet<QString> fresh;
    for (const SaveWifi* record : scan) {
        if (!record->networkScannerWifi) continue;
        const Previous& previous = previousByNetwork[*record->networkScannerWifi];
        const auto key = wifiHostKey(record->macScannerWifi, record->ipScannerWifi);
        if (previous.label && key && !previous.keys.contains(*key)) fresh.insert(*key);
    }
    return fresh;
}

} // namespace lumivex
