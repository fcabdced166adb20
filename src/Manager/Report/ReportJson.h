#pragma once

#include "EvidenceReport.h"

#include <QByteArray>
#include <QString>

namespace lumivex {

// The report for machines: indented UTF-8 JSON with the same facts as the PDF.
//
//   { "format": "lumivex-evidence-report", "formatVersion": 1,
//     "written": "2025-05-01T14:10:00+02:00", "app": "0.1.0", "language": "de",
//     "summary": { "text": "...", "likelyCameras": 1, "possibleCameras": 0, "trackers": 0,
//                  "hosts": 12, "devices": 0, "snapshots": 0, "glints": 0 },
//     "scans": [ { "kind": "wifi" | "ble" | "camera",
//                  "date": ISO 8601 with the offset of the scan's zone, "dateUtc": ..., "timeZone": IANA name or null,
//                  "recorded": { "position": {latitude, longitude, accuracyMeters} or null,
//                                "gatewayMac", "app" } or null (a scan stored before it was kept),
//                  "subnet": "192.168.1.0/24" or null,
//                  "hosts": [ { "group": "own" | "other", "name", "ip", "mac", "maker", "new",
//                               "camera": { "score": "likely" | "possible" | "none",
//                                           "reasons": [ { "code", "argument", "text" } ] } or null } ],
//                  "devices": [ { "group", "id", "name", "strongestRssi", "distanceMeters",
//                                 "kind": "tracker" | "camera" | "audio" | "unknown" or null,
//                                 "reasons": [ { "code", "text" } ] } ],
//                  "snapshots": [ { "taken", "glints", "width", "height", "sha256", "png": base64 } ] } ] }
//
// Values the scan did not store are null. Names are written as stored; every character that
// UntrustedText calls hidden (controls, bidirectional overrides, zero-width characters) is
// written as a \u escape, so that the file shows in a terminal or an editor exactly as it
// decodes, with nothing reordered or hidden.
QByteArray reportJson(const EvidenceReport& report, const QString& summary, const QString& language);

// JSON text with every hidden character escaped; any other text passes unchanged.
QString escapeHiddenInJson(const QString& json);

// The lowercase hex SHA-256 of the bytes.
QString sha256Hex(const QByteArray& bytes);

} // namespace lumivex
