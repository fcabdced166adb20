#include "BorderView.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivex {

BorderView::BorderView(QColor color, qreal width, qreal cornerRadius, QWidget* parent)
    : QWidget(parent), color_(color), width_(width), radius_(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BorderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer, inner;
    const QRectF bounds = rect();
    outer.addRoundedRect(bounds, radius_, radius_);
    // The border lies inside the bounds; its inner edge follows the corner radius.
    const QRectF innerRect = bounds.adjusted(width_, width_, -width_, -width_);
    const qreal innerRadius = std::max<qreal>(0, radius_ - width_);
    if (innerRect.isValid()) inner.addRoundedRect(innerRect, innerRadius, innerRadius);
    painter.fillPath(outer.subtracted(inner), color_);
}

} // namespace lumivex
