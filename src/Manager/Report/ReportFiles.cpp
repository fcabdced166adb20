#include "ReportFiles.h"

#include "ReportJson.h"
#include "ReportPdfWriter.h"
#include "ReportReason.h"
#include "ReportSummary.h"
#include "ReportTime.h"

#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivex {

namespace {

Status writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return {};
    const QString reason = file.errorString();
    // The user chose the folder: the name says which file, short enough to read on a phone.
    return Error::make(ReportReason::cannotWrite, L10n::reportCannotWrite().arg(QFileInfo(path).fileName(), reason),
                       QStringLiteral("file ") + path);
}

} // namespace

ReportFiles ReportFiles::besidePdf(const QString& pdfPath) {
    const QFileInfo pdf(pdfPath);
    QString stem = pdf.fileName();
    if (stem.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) stem.chop(4);
    return {pdfPath, pdf.dir().filePath(stem + QStringLiteral(".json"))};
}

QString suggestedReportName(const EvidenceReport& report) {
    QStringList kinds;
    const ReportScan* newest = nullptr;
    for (const ReportScan& scan : report.scans) {
        const QString kind = toString(scan.kind);
        if (!kinds.contains(kind)) kinds << kind;
        if (!newest || scan.date > newest->date) newest = &scan;
    }
    // In this computer's zone, as the history lists the scan the user saves.
    const QDateTime when = (newest ? newest->date : report.written).toLocalTime();
    return QStringLiteral("lumivex-report-%1-%2")
        .arg(kinds.isEmpty() ? QStringLiteral("empty") : kinds.join(u'-'),
             when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

Status writeReportFiles(const EvidenceReport& report, const ReportFiles& files, ReportPaper paper) {
    const ReportFindings findings = findingsOf(report);
    const QString summary = summarySentence(findings);
    const QByteArray json = reportJson(report, summary, Catalogue::language());
    if (auto written = writeWhole(files.json, json); !written) return written;

    ReportPdfOptions options;
    options.paper = paper;
    options.summary = summary;
    options.alarming = findings.likelyCameras + findings.possibleCameras + findings.trackers + findings.glints > 0;
    options.jsonFileName = QFileInfo(files.json).fileName();
    options.jsonSha256 = sha256Hex(json);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    if (auto drawn = ReportPdfWriter::write(report, options, buffer); !drawn) return drawn;
    buffer.close();
    return writeWhole(files.pdf, pdf);
}

} // namespace lumivex
