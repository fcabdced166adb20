#include "GlintMarkingButton.h"

#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/FocusRing.h"
#include "UI/Localization/L10n.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace lumivex {

GlintMarkingButton::GlintMarkingButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    setFlat(true);
    setIcon(ResourceBundle::icon(QStringLiteral("Camera/glints"), QStringLiteral("Camera/glintsSelected")));
    setIconSize({side, side});
    setFixedSize(side, side);
    setAccessibleName(L10n::cameraMarkGlints());
    setToolTip(L10n::cameraMarkGlints());
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void GlintMarkingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(0.6);
    if (!icon().isNull())
        icon().paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);
    if (ui::showsFocusRing(this)) {
        painter.setOpacity(1.0);
        ui::paintFocusRing(painter, QRectF(rect()), 6);
    }
}

} // namespace lumivex
