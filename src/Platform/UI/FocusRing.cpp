#include "FocusRing.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace lumivex::ui {

void paintFocusRing(QPainter& painter, const QRectF& bounds, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const double half = focusRingWidth / 2;
    painter.setPen(QPen(Qt::white, focusRingWidth));
    painter.drawRoundedRect(bounds.adjusted(half * 3, half * 3, -half * 3, -half * 3), radius, radius);
    painter.setPen(QPen(focusRingColor, focusRingWidth));
    painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), radius, radius);
    painter.restore();
}

bool showsFocusRing(const QWidget* control) {
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace lumivex::ui
