#pragma once

#include "EvidenceReport.h"
#include "ReportPaper.h"

#include "Platform/Core/Result.h"

#include <QString>

namespace lumivex {

// Where a report goes: a PDF for people and a JSON for machines with the same facts.
struct ReportFiles {
    QString pdf;
    QString json;

    // The JSON beside the PDF: the same folder and name, ending ".json".
    static ReportFiles besidePdf(const QString& pdfPath);
};

// A file name that says what and when, without folder or ending, safe on every file system:
// "lumivex-report-wifi-2025-05-01-1403" (the kinds of the report's scans, then the date and
// time of its newest scan as this computer's clock shows it, as the history lists it).
QString suggestedReportName(const EvidenceReport& report);

// Writes the JSON, then the PDF that prints its checksum, in the catalogue's language. Each
// file appears whole or not at all: a failure leaves any earlier file of that name as it was.
// Needs a QGuiApplication; any thread.
Status writeReportFiles(const EvidenceReport& report, const ReportFiles& files, ReportPaper paper);

} // namespace lumivex
