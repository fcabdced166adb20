#pragma once

#include <QString>
#include <QStringList>

namespace lumivex {

// Turns one guide written in Markdown into a PDF document: narrow pages (100 × 170 mm), text set in the app's
// face (vector text, fonts embedded), SVG drawings kept as vectors.
//
// The Markdown is read block by block (blocks are separated by blank lines). A block that is
// only an image, "![caption](name.svg)", is a drawing from the drawings folder with its
// caption under it; a line "<!-- page -->" starts a new page; every other block is Markdown
// text (headings, paragraphs, lists, emphasis). A block that does not fit on the rest of a
// page starts the next one.
class GuideDocumentWriter {
  public:
    explicit GuideDocumentWriter(QString drawingsDir) : drawingsDir_(std::move(drawingsDir)) {}

    // Writes `markdown` to `pdfPath`. Returns an empty string on success, else what went wrong.
    QString write(const QString& markdown, const QString& pdfPath, const QString& title) const;

  private:
    QString drawingsDir_;
};

} // namespace lumivex
