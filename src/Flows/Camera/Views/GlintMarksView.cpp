#include "GlintMarksView.h"

#include <QPainter>

#include <algorithm>

namespace lumivex {

GlintMarksView::GlintMarksView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void GlintMarksView::setGlints(std::vector<GlintDetector::Glint> glints, QSize pictureSize) {
    if (glints.empty() && glints_.empty()) return;
    glints_ = std::move(glints);
    pictureSize_ = pictureSize;
    update();
}

std::vector<QRectF> GlintMarksView::ringRects() const {
    std::vector<QRectF> rects;
    if (pictureSize_.isEmpty()) return rects;
    const qreal sx = qreal(width()) / pictureSize_.width();
    const qreal sy = qreal(height()) / pictureSize_.height();
    for (const auto& g : glints_) {
        const qreal rx = std::max(minimumRadius, g.radius * sx);
        const qreal ry = std::max(minimumRadius, g.radius * sy);
        const QPointF c(g.centre.x() * sx, g.centre.y() * sy);
        rects.emplace_back(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    }
    return rects;
}

void GlintMarksView::paintEvent(QPaintEvent*) {
    const auto rects = ringRects();
    if (rects.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A dark edge under a bright ring keeps it visible on a bright picture and under any tint.
    for (const QPen& pen : {QPen(QColor(0, 0, 0, 160), 5), QPen(QColor(0xFF, 0xD6, 0x0A), 2.5)}) {
        painter.setPen(pen);
        for (const QRectF& r : rects)
            painter.drawEllipse(r);
    }
}

} // namespace lumivex
