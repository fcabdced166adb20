#include "Labels.h"

#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lumivex {

namespace {
// Shrinking stops here; below it a text is no longer readable and is cut instead.
constexpr int smallestPixelSize = 6;
} // namespace

Labels::Labels(LabelKind kind, const QString& text, QWidget* parent) : QLabel(text, parent), kind_(kind) {
    QPalette palette = this->palette();
    if (kind == LabelKind::title) {
        setFont(Fonts::labelTitle());
        palette.setColor(QPalette::WindowText, Colors::textMain());
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        setFont(Fonts::labelValue());
        palette.setColor(QPalette::WindowText, Colors::textGray());
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setPalette(palette);
    setTextFormat(Qt::PlainText);
}

bool Labels::shrinksToFit() const {
    return kind_ != LabelKind::title;
}

QFont Labels::fittedFont() const {
    QFont result = font();
    if (!shrinksToFit() || text().isEmpty()) return result;
    const qreal available = contentsRect().width();
    int pixels = result.pixelSize() > 0 ? result.pixelSize() : QFontInfo(result).pixelSize();
    while (pixels > smallestPixelSize && QFontMetricsF(result).horizontalAdvance(text()) > available) {
        --pixels;
        result.setPixelSize(pixels);
    }
    return result;
}

QSize Labels::minimumSizeHint() const {
    if (!shrinksToFit()) return QLabel::minimumSizeHint();
    // A shrinking label can be squeezed; its height stays that of its full-size font.
    return {0, QLabel::minimumSizeHint().height()};
}

void Labels::paintEvent(QPaintEvent* event) {
    if (!shrinksToFit()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

} // namespace lumivex
