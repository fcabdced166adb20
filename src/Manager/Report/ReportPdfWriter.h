#pragma once

#include "EvidenceReport.h"
#include "ReportPaper.h"

#include "Platform/Core/Result.h"

#include <QString>

class QIODevice;

namespace lumivex {

struct ReportPdfOptions {
    ReportPaper paper = ReportPaper::a4;
    QString summary;       // the sentence at the top (summarySentence)
    bool alarming = false; // it tells of a camera, a tracker or a glint: set apart in red
    QString jsonFileName;  // the JSON file the checksum belongs to, as it is named
    QString jsonSha256;    // its SHA-256, printed at the foot of every page
};

// The report for people: a PDF in the catalogue's language, vector text in the app's face.
// The summary comes first, then each scan with when and where it was made and what it found,
// the user's own devices before the others, each with its identifiers and why it looked like
// a camera or a tracker; snapshots keep their rings. Every page ends with the JSON file's
// checksum and "Page n of N", so a page on its own still says which file it belongs to.
//
// Text from devices and networks (names, makers) is shown with every hidden character written
// out ("\u202e") and is cut after a few lines with a note of what was left out, so a hostile
// name can neither reorder the page nor fill it. Needs a QGuiApplication (fonts); any thread.
class ReportPdfWriter {
  public:
    static Status write(const EvidenceReport& report, const ReportPdfOptions& options, QIODevice& out);

    // How much of a name the PDF shows before the note (in characters, once escaped).
    static constexpr int shownNameLength = 240;
    // The text shown for a name: escaped, cut with the note when too long, "(no name)" when
    // there is none.
    static QString shownName(const std::optional<QString>& name);
};

} // namespace lumivex
