#include "ReportSummary.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

namespace {

QString counted(int n, QString (*one)(), QString (*other)()) {
    return n == 1 ? one() : other().arg(n);
}

QString listed(const QStringList& parts) {
    if (parts.size() == 1) return parts.front();
    if (parts.size() == 2) return L10n::reportSummaryTwo().arg(parts[0], parts[1]);
    return L10n::reportSummaryThree().arg(parts[0], parts[1], parts[2]);
}

QString glintsText(int glints) {
    if (glints == 0) return L10n::reportGlintsNone();
    return glints == 1 ? L10n::reportGlintsOne() : L10n::reportGlintsOther().arg(glints);
}

} // namespace

ReportFindings findingsOf(const EvidenceReport& report) {
    ReportFindings findings;
    for (const ReportScan& scan : report.scans) {
        if (scan.kind != ReportScanKind::camera) findings.hasScans = true;
        for (const ReportHost& host : scan.hosts) {
            ++findings.hosts;
            if (!host.camera) continue;
            if (host.camera->score == CameraScore::likely) ++findings.likelyCameras;
            if (host.camera->score == CameraScore::possible) ++findings.possibleCameras;
        }
        for (const ReportDevice& device : scan.devices) {
            ++findings.devices;
            if (!device.verdict) continue;
            if (device.verdict->kind == DeviceKind::camera) ++findings.possibleCameras;
            if (device.verdict->kind == DeviceKind::tracker) ++findings.trackers;
        }
        for (const ReportSnapshot& snapshot : scan.snapshots) {
            ++findings.snapshots;
            findings.glints += snapshot.glints;
        }
    }
    return findings;
}

QString summarySentence(const ReportFindings& f) {
    QString camera;
    if (f.snapshots > 0) {
        camera = f.snapshots == 1 ? L10n::reportSummarySnapshotsOne().arg(glintsText(f.glints))
                                  : L10n::reportSummarySnapshotsOther().arg(f.snapshots).arg(glintsText(f.glints));
        if (!f.hasScans) return camera;
    }
    QStringList found;
    if (f.likelyCameras > 0)
        found << counted(f.likelyCameras, L10n::reportSummaryLikelyOne, L10n::reportSummaryLikelyOther);
    if (f.possibleCameras > 0)
        found << counted(f.possibleCameras, L10n::reportSummaryPossibleOne, L10n::reportSummaryPossibleOther);
    const QString trackers = f.trackers > 0
                                 ? counted(f.trackers, L10n::reportSummaryTrackersOne, L10n::reportSummaryTrackersOther)
                                 : QString();
    QString sentence;
    if (found.isEmpty()) {
        sentence = trackers.isEmpty() ? L10n::reportSummaryNone() : L10n::reportSummaryNoCameraBut().arg(trackers);
    } else {
        if (!trackers.isEmpty()) found << trackers;
        sentence = L10n::reportSummaryFound().arg(listed(found));
    }
    return camera.isEmpty() ? sentence : sentence + u' ' + camera;
}

} // namespace lumivex
