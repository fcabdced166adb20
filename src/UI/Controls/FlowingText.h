#pragma once

#include <QFontMetrics>
#include <QString>

namespace lumivex {

// A text the catalogue breaks into lines for a phone's width keeps its breaks where every line
// fits `width`. Where one does not, the text flows as one paragraph instead, so that wrapping
// does not leave a word alone on a line of its own; a line ending in a hyphen joins the next
// without a space.
QString flowingText(const QString& text, const QFontMetrics& metrics, int width);

} // namespace lumivex
