#include "Buttons.h"

#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/Accessibility.h"
#include "Platform/UI/FocusRing.h"
#include "Platform/UI/Window.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace lumivex {

Buttons::Buttons(ButtonKind kind, QWidget* parent) : QPushButton(parent), kind_(kind), style_(styleFor(kind)) {
    ui::installAccessibility();
    setCheckable(!style_.selectedImage.isEmpty());
    setFlat(true);
    setIcon(ResourceBundle::icon(style_.normalImage, style_.selectedImage));
    setIconSize(style_.size);
    setAccessibleName(style_.accessibleName);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // The kind's size; a screen that lays the button out differently sets its own.
    setFixedSize(style_.size);
    // Escape goes back, as this button does.
    if (kind == ButtonKind::back) ui::Window::setEscapeControl(this);
}

void Buttons::setSelected(bool selected) {
    if (isCheckable()) return setChecked(selected);
    selected_ = selected;
    update();
}

bool Buttons::isSelected() const {
    return isCheckable() ? isChecked() : selected_;
}

QIcon Buttons::currentImage() const {
    const QString name = currentImageName();
    return name.isEmpty() ? QIcon() : ResourceBundle::icon(name);
}

QString Buttons::currentImageName() const {
    const QString& wanted =
        isSelected() && ResourceBundle::hasImage(style_.selectedImage) ? style_.selectedImage : style_.normalImage;
    return ResourceBundle::hasImage(wanted) ? wanted : QString();
}

QSize Buttons::sizeHint() const {
    return style_.size;
}

QSize Buttons::minimumSizeHint() const {
    return style_.size;
}

// Selection belongs to the owning screen, which toggles it in its tap handler.
void Buttons::nextCheckState() {}

void Buttons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : QIcon::Normal;
    if (!icon().isNull()) {
        if (isDown()) painter.setOpacity(0.6);
        icon().paint(&painter, rect(), Qt::AlignCenter, mode, isSelected() ? QIcon::On : QIcon::Off);
        painter.setOpacity(1.0);
    }
    if (ui::showsFocusRing(this)) ui::paintFocusRing(painter, QRectF(rect()), 6);
}

} // namespace lumivex
