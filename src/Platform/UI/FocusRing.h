#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace lumivex::ui {

// The ring around the control that has the keyboard focus, the same on every control: a
// dark blue line with a white halo inside, seen on light and coloured backgrounds alike.
inline const QColor focusRingColor{0x00, 0x58, 0xCC};
constexpr double focusRingWidth = 2.5;
void paintFocusRing(QPainter& painter, const QRectF& bounds, double radius);

} // namespace lumivex::ui
