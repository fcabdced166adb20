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
        // A glint at the picture's edge gets its ring whole: moved in just enough, its dark
        // edge included, as long as the view is wider than the ring.
        const qreal edge = 3;
        const auto inside = [edge](qreal at, qreal radius, qreal side) {
            return side > 2 * (radius + edge) ? std::clamp(at, radius + edge, side - radius - edge) : at;
        };
        const QPointF c(inside(g.centre.x() * sx, rx, width()), inside(g.centre.y() * sy, ry, height()));
        rects.emplace_back(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    }
    return rects;
}

namespace {
// A dark edge under a bright ring keeps it visible on a bright picture and under any tint.
void drawRings(QPainter& painter, const std::vector<QRectF>& rects, qreal scale) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const QPen& pen : {QPen(QColor(0, 0, 0, 160), 5 * scale), QPen(QColor(0xFF, 0xD6, 0x0A), 2.5 * scale)}) {
        painter.setPen(pen);
        for (const QRectF& r : rects)
            painter.drawEllipse(r);
    }
}
} // namespace

void GlintMarksView::paintEvent(QPaintEvent*) {
    const auto rects = ringRects();
    if (rects.empty()) return;
    QPainter painter(this);
    drawRings(painter, rects, 1);
}

QImage GlintMarksView::pictureWithRings(const QImage& picture, const std::vector<GlintDetector::Glint>& glints) {
    QImage marked = picture.convertToFormat(QImage::Format_RGB32);
    if (glints.empty() || marked.isNull()) return marked;
    // Rings as thick, relative to the picture, as on a screen about 400 points wide.
    const qreal scale = std::max<qreal>(1, marked.width() / 400.0);
    std::vector<QRectF> rects;
    for (const auto& g : glints) {
        const qreal r = std::max(minimumRadius * scale, g.radius);
        rects.emplace_back(g.centre.x() - r, g.centre.y() - r, 2 * r, 2 * r);
    }
    QPainter painter(&marked);
    drawRings(painter, rects, scale);
    return marked;
}

} // namespace lumivex
