#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace lumivex::ui {

// The ring around the control that has the keyboard focus, the same on every control: a
// dark blue line with a white halo inside, seen on light and coloured backgrounds alike.
inline const QColor focusRingColor{0x00, 0x58, 0xCC};
constexpr double focusRingWidth = 2.5;
void paintFocusRing(QPainter& painter, const QRectF& bounds, double radius);
// Whether `control` shows the ring: it has the focus, and the keyboard has moved the focus in
// its window (a click gives focus without a ring, as on the desktop).
bool showsFocusRing(const QWidget* control);

} // namespace lumivex::ui
