#pragma once

#include "EvidenceReport.h"

#include <QString>

namespace lumivex {

// What a report found, counted over all its scans: the figures of its summary sentence.
struct ReportFindings {
    int likelyCameras = 0;   // Wi-Fi hosts whose camera check says "likely"
    int possibleCameras = 0; // Wi-Fi hosts it calls "possible", Bluetooth devices that look like camera modules
    int trackers = 0;        // Bluetooth devices that look like trackers
    int hosts = 0;
    int devices = 0;
    int snapshots = 0;
    int glints = 0;        // marked on the snapshots, all together
    bool hasScans = false; // a Wi-Fi or Bluetooth scan is in the report

    friend bool operator==(const ReportFindings&, const ReportFindings&) = default;
};

ReportFindings findingsOf(const EvidenceReport& report);

// The summary in one sentence, in the catalogue's language: "2 devices look like cameras.",
// "No sign of a camera was found.". A report of snapshots alone says how many and how many
// glints they mark.
QString summarySentence(const ReportFindings& findings);

} // namespace lumivex
