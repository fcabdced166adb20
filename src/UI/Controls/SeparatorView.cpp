#include "SeparatorView.h"

#include "UI/Theme/Colors.h"

#include <QPainter>

namespace lumivex {

SeparatorView::SeparatorView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize SeparatorView::sizeHint() const {
    return {0, 1};
}

QSize SeparatorView::minimumSizeHint() const {
    return {0, 1};
}

void SeparatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Never thinner than one physical pixel, so the line stays crisp instead of blending
    // into a faint half pixel on a 1x screen.
    const qreal height = qMax(lineHeight, 1.0 / devicePixelRatioF());
    painter.fillRect(QRectF(0, 0, width(), height), Colors::lightGray());
}

} // namespace lumivex
