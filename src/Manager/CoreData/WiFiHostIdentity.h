#pragma once

#include "SaveWifi.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// How a Wi-Fi host is recognised from one scan to the next, so that a scan can mark the hosts
// that were not there the last time the same network was scanned: the check a traveller runs
// on arrival and again after someone has been in the room.

// The network a host was seen on: its subnet in CIDR form ("192.168.1.0/24"), from the host's
// address and mask. Absent unless both are given and valid.
std::optional<QString> wifiNetworkKey(const std::optional<QString>& ip, const std::optional<QString>& mask);

// A host's identity across scans: its hardware address (upper case), or its address when it
// has none. Absent when it has neither.
std::optional<QString> wifiHostKey(const std::optional<QString>& mac, const std::optional<QString>& ip);

// The hosts of the previous scan of one network. Without a previous scan there is nothing to
// compare with, and no host is new.
class PreviousWiFiScan {
  public:
    PreviousWiFiScan() = default;
    // The records of that scan (one network, one date).
    explicit PreviousWiFiScan(const std::vector<SaveWifi>& records);

    bool exists() const { return exists_; }
    // A host is new when there was a previous scan and the host's key was not in it.
    bool isNew(const std::optional<QString>& mac, const std::optional<QString>& ip) const;

  private:
    bool exists_ = false;
    QSet<QString> keys_;
};

// For a stored scan (the records with `label`, out of every Wi-Fi record newest first): the
// keys of its hosts that were not in the previous scan of their network, which is the newest
// older scan holding records of that network. Records without a network are never new.
QSet<QString> newHostKeysOfScan(const std::vector<SaveWifi>& records, const QString& label);

} // namespace lumivex
