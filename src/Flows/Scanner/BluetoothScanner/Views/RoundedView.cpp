#include "RoundedView.h"

#include <QPainter>

#include <algorithm>

namespace lumivex {

RoundedView::RoundedView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void RoundedView::setCornerRadius(qreal radius) {
    radius_ = radius;
    update();
}

void RoundedView::setFillColor(const QColor& color) {
    if (fill_ == color) return;
    fill_ = color;
    update();
}

void RoundedView::setBorder(const QColor& color, qreal width) {
    if (border_ == color && borderWidth_ == width) return;
    border_ = color;
    borderWidth_ = width;
    update();
}

void RoundedView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal inset = borderWidth_ / 2;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min({radius_, r.width() / 2, r.height() / 2});
    p.setPen(borderWidth_ > 0 && border_.isValid() ? QPen(border_, borderWidth_) : Qt::NoPen);
    p.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
    p.drawRoundedRect(r, radius, radius);
}

} // namespace lumivex
