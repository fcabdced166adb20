#include "CameraButtons.h"

#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/Accessibility.h"
#include "Platform/UI/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivex {

CameraButtons::CameraButtons(const QString& normalImage, const QString& selectedImage, QWidget* parent)
    : QPushButton(parent), normalImage_(normalImage), selectedImage_(selectedImage) {
    ui::installAccessibility();
    setCheckable(true);
    setFlat(true);
    setIcon(ResourceBundle::icon(normalImage, selectedImage));
    setIconSize({side, side});
    setFixedSize(side, side);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void CameraButtons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath round;
    round.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.setClipPath(round);
    if (isDown()) painter.setOpacity(0.6);
    if (!icon().isNull())
        icon().paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);
    if (ui::showsFocusRing(this)) {
        painter.setOpacity(1.0);
        ui::paintFocusRing(painter, QRectF(rect()), cornerRadius);
    }
}

} // namespace lumivex
