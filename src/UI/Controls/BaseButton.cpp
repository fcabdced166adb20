#include "BaseButton.h"

#include "Platform/UI/Accessibility.h"
#include "Platform/UI/FocusRing.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"
#include "UI/Theme/Layout.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace lumivex {

BaseButton::BaseButton(const QString& title, QWidget* parent)
    : QPushButton(parent), cornerRadius_(layout::buttonCornerRadius) {
    ui::installAccessibility();
    setFont(Fonts::buttonTitle());
    setTitle(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BaseButton::setTitle(const QString& title) {
    // An empty title still gives the button its text line, as a single space.
    setText(title.isEmpty() ? QStringLiteral(" ") : title);
}

QString BaseButton::title() const {
    return text();
}

QColor BaseButton::backgroundColor() const {
    return isDown() ? Colors::hex0f65c2() : Colors::mainBlue();
}

QColor BaseButton::titleColor() const {
    if (!isDown()) return Colors::mainWhite();
    QColor dimmed = Colors::textMain();
    dimmed.setAlphaF(0.3f);
    return dimmed;
}

void BaseButton::setCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    update();
}

QSize BaseButton::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {textWidth + 2 * 24, layout::buttonHeight};
}

QSize BaseButton::minimumSizeHint() const {
    return {layout::buttonHeight, layout::buttonHeight};
}

void BaseButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    cornerRadius_ = layout::buttonCornerRadius;
}

void BaseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    // Everything the button draws stays inside its rounded bounds.
    painter.setClipPath(shape);
    painter.fillPath(shape, isEnabled() ? backgroundColor() : Colors::lightGray());
    painter.setFont(font());
    painter.setPen(isEnabled() ? titleColor() : Colors::textGray());
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (ui::showsFocusRing(this)) {
        // Inside the clip: the ring follows the button's rounded edge.
        painter.setClipping(false);
        ui::paintFocusRing(painter, QRectF(rect()), cornerRadius_);
    }
}

} // namespace lumivex
