#pragma once

// Texts of the evidence report (its PDF, and the buttons and lines that save it):
// X(accessor, key, english), as in L10n.h. Counted texts come in ".one" and ".other" forms.
// clang-format off
#define LUMIVEX_TEXTS_REPORT(X) \
    /* The buttons and the lines on the screens */ \
    X(reportSave, "report.save", "Save report") \
    X(reportSaveAccessible, "report.saveAccessible", "Save a report of this scan as PDF and JSON") \
    X(reportSnapshot, "report.snapshot", "Snapshot") \
    X(reportSnapshotAccessible, "report.snapshotAccessible", "Keep the current picture with its rings for the report") \
    X(reportSnapshotsTaken, "report.snapshotsTaken", "Snapshots: %1") \
    X(reportDialogTitle, "report.dialogTitle", "Save report") \
    X(reportPdfFilter, "report.pdfFilter", "PDF document (*.pdf)") \
    X(reportSaved, "report.saved", "Report saved as %1 and %2.") \
    X(reportFailed, "report.failed", "The report could not be saved: %1 Choose another folder and try again.") \
    X(reportReadFailed, "report.readFailed", "The scan could not be read back for the report: %1") \
    X(reportNothing, "report.nothing", "There is nothing to report yet: this scan has stored nothing.") \
    X(reportNoSnapshot, "report.noSnapshot", "There is no picture to keep yet. Point the camera and try again.") \
    X(reportSaving, "report.saving", "Saving the report…") \
    X(reportCannotWrite, "report.cannotWrite", "%1 could not be written (%2).") \
    /* The document */ \
    X(reportTitle, "report.title", "Evidence report") \
    X(reportIntro, "report.intro", \
      "What Lumivex found, when and where. The JSON file with the same name holds the same facts for machines; " \
      "its SHA-256 checksum is printed at the foot of every page.") \
    X(reportWritten, "report.written", "Written") \
    X(reportApp, "report.app", "Written by") \
    X(reportAppName, "report.appName", "Lumivex %1") \
    X(reportWifiScan, "report.wifiScan", "Wi-Fi scan") \
    X(reportBleScan, "report.bleScan", "Bluetooth scan") \
    X(reportCameraScan, "report.cameraScan", "Camera snapshots") \
    X(reportTime, "report.time", "Time") \
    X(reportTimeZoneGuessed, "report.timeZoneGuessed", "%1 (time zone of this computer: not stored with the scan)") \
    X(reportPlace, "report.place", "Position") \
    X(reportPosition, "report.position", "%1, %2") \
    X(reportPositionAccuracy, "report.positionAccuracy", "%1, %2 (within %3 m)") \
    X(reportNotKnown, "report.notKnown", "not known") \
    X(reportNotStored, "report.notStored", "not stored with this scan") \
    X(reportNetwork, "report.network", "Network") \
    X(reportGateway, "report.gateway", "Gateway hardware address") \
    X(reportRecordedWith, "report.recordedWith", "Recorded with") \
    X(reportNothingFound, "report.nothingFound", "Nothing was found.") \
    X(reportIp, "report.ip", "IP address") \
    X(reportMac, "report.mac", "Hardware address") \
    X(reportMaker, "report.maker", "Maker") \
    X(reportBluetoothId, "report.bluetoothId", "Bluetooth identifier") \
    X(reportSignal, "report.signal", "Strongest signal") \
    X(reportSignalValue, "report.signalValue", "%1 dBm, about %2 m (%3 ft) away") \
    X(reportKind, "report.kind", "Looks like") \
    X(reportVerdict, "report.verdict", "Camera check") \
    X(reportNoName, "report.noName", "(no name)") \
    X(reportNameCut, "report.nameCut", "… (%1 more characters in the JSON file)") \
    X(reportSnapshotTitle, "report.snapshotTitle", "Snapshot %1, taken %2") \
    X(reportGlintsNone, "report.glints.none", "no glint marked") \
    X(reportGlintsOne, "report.glints.one", "1 glint marked") \
    X(reportGlintsOther, "report.glints.other", "%1 glints marked") \
    X(reportChecksum, "report.checksum", "SHA-256 of %1: %2") \
    X(reportPage, "report.page", "Page %1 of %2") \
    /* The summary at the top: one sentence */ \
    X(reportSummaryNone, "report.summary.none", "No sign of a camera was found.") \
    X(reportSummaryNoCameraBut, "report.summary.noCameraBut", "No sign of a camera was found, but %1.") \
    X(reportSummaryFound, "report.summary.found", "%1.") \
    X(reportSummaryTwo, "report.summary.two", "%1 and %2") \
    X(reportSummaryThree, "report.summary.three", "%1, %2 and %3") \
    X(reportSummaryLikelyOne, "report.summary.likely.one", "1 device looks like a camera") \
    X(reportSummaryLikelyOther, "report.summary.likely.other", "%1 devices look like cameras") \
    X(reportSummaryPossibleOne, "report.summary.possible.one", "1 device might be a camera") \
    X(reportSummaryPossibleOther, "report.summary.possible.other", "%1 devices might be cameras") \
    X(reportSummaryTrackersOne, "report.summary.trackers.one", "1 device looks like a tracker") \
    X(reportSummaryTrackersOther, "report.summary.trackers.other", "%1 devices look like trackers") \
    X(reportSummarySnapshotsOne, "report.summary.snapshots.one", "1 snapshot of the camera picture: %1.") \
    X(reportSummarySnapshotsOther, "report.summary.snapshots.other", "%1 snapshots of the camera picture: %2.") \
    /* end */
// clang-format on
