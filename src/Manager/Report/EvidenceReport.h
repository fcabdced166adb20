#pragma once

#include "Manager/CoreData/ScanPlace.h"
#include "Manager/Devices/DeviceVerdict.h"
#include "Platform/Lan/Evidence/CameraVerdict.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace lumivex {

// What an evidence report says: the scans it covers, each with what the store kept of it
// (never more), and the camera snapshots the user took. The JSON and the PDF are written from
// one of these, so they hold the same facts.

// One host of a Wi-Fi scan.
struct ReportHost {
    bool own = false; // listed under the user's own devices
    std::optional<QString> name;
    std::optional<QString> ip;
    std::optional<QString> mac;
    std::optional<QString> maker;
    bool isNew = false;                  // not in the previous scan of its network
    std::optional<CameraVerdict> camera; // why it looked like a camera, when it did
};

// One device of a Bluetooth scan.
struct ReportDevice {
    bool own = false; // one of the user's tracked devices
    std::optional<QUuid> id;
    std::optional<QString> name;
    std::optional<int> strongestRssi; // dBm
    std::optional<DeviceVerdict> verdict;
};

// One snapshot of the camera picture, with the rings on the glints it marked.
struct ReportSnapshot {
    QDateTime taken;
    QImage picture;
    int glints = 0;
    QByteArray png; // the picture as written to the report; made from `picture` when empty
};

enum class ReportScanKind { wifi, ble, camera };
QString toString(ReportScanKind kind); // "wifi", "ble", "camera"

struct ReportScan {
    ReportScanKind kind = ReportScanKind::wifi;
    QDateTime date;                     // when it began, exactly as its records carry it
    std::optional<ScanContext> context; // absent for scans stored before it was kept
    std::optional<QString> subnet;      // Wi-Fi: the network its hosts were on
    std::vector<ReportHost> hosts;      // Wi-Fi: the user's own first, then the others
    std::vector<ReportDevice> devices;  // Bluetooth: the same order
    std::vector<ReportSnapshot> snapshots;
};

struct EvidenceReport {
    QDateTime written;  // when the report was made
    QString appVersion; // of the app that wrote it
    std::vector<ReportScan> scans;

    bool isEmpty() const { return scans.empty(); }
};

} // namespace lumivex
