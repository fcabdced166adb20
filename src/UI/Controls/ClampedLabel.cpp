#include "ClampedLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace lumivex {

namespace {
struct Lines {
    QStringList lines;
    bool truncated = false;
};

Lines layOut(const QString& text, const QFont& font, int width, int height) {
    Lines result;
    if (width <= 0 || height <= 0) return result;
    const QFontMetrics metrics(font);
    const int maxLines = std::max(1, height / metrics.lineSpacing());
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat = flat.simplified();
    QTextLayout layout(flat, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (result.lines.size() + 1 == maxLines) {
            const QString rest = flat.mid(line.textStart());
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, width);
            result.truncated = elided != rest;
            result.lines << elided;
            break;
        }
        result.lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
}
} // namespace

ClampedLabel::ClampedLabel(QWidget* parent) : QWidget(parent) {}

void ClampedLabel::setText(const QString& text) {
    text_ = text;
    setAccessibleDescription(text);
    update();
}

void ClampedLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

QStringList ClampedLabel::visibleLines() const {
    return layOut(text_, font(), width(), height()).lines;
}

QStringList ClampedLabel::clampedLines(const QString& text, const QFont& font, int width, int height) {
    return layOut(text, font, width, height).lines;
}

bool ClampedLabel::isTruncated() const {
    return layOut(text_, font(), width(), height()).truncated;
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
    const int spacing = QFontMetrics(font()).lineSpacing();
    int y = 0;
    for (const QString& line : visibleLines()) {
        painter.drawText(QRect(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += spacing;
    }
}

} // namespace lumivex
