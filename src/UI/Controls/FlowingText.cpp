#include "FlowingText.h"

#include <QStringList>

namespace lumivex {

QString flowingText(const QString& text, const QFontMetrics& metrics, int width) {
    const QStringList lines = text.split(u'\n');
    if (lines.size() < 2) return text;
    bool fits = true;
    for (const QString& line : lines)
        fits = fits && metrics.horizontalAdvance(line.trimmed()) <= width;
    if (fits) return text;
    // A line that ends in a hyphen breaks a compound word ("Infrarot-" / "Beleuchtung"),
    // which joins without a space.
    QString flowing;
    for (const QString& line : lines) {
        const QString part = line.simplified();
        if (part.isEmpty()) continue;
        if (!flowing.isEmpty() && !flowing.endsWith(u'-')) flowing += u' ';
        flowing += part;
    }
    return flowing;
}

} // namespace lumivex
