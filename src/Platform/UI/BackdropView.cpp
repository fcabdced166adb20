#include "BackdropView.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumivex::ui {

BackdropView::BackdropView(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {}

void BackdropView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), color_);
}

void BackdropView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

} // namespace lumivex::ui
