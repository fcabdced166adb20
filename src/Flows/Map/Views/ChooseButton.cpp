#include "ChooseButton.h"

#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/FocusRing.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace lumivex {

namespace {
constexpr int imageSide = 20;
constexpr int itemSpacing = 4;
constexpr int sidePadding = 12;
} // namespace

ChooseButton::ChooseButton(const QString& title, const QString& imageName, const QColor& selectedBorderColor,
                           QWidget* parent)
    : QPushButton(parent), selectedBorderColor(selectedBorderColor) {
    setCheckable(true);
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);

    stackView = new StackView(this);
    stackView->setAxis(Qt::Horizontal);
    stackView->setSpacing(itemSpacing);
    stackView->setAlignment(Qt::AlignCenter);
    stackView->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonImageView = new ui::ImageView();
    buttonImageView->contentMode = ui::ContentMode::scaleAspectFit;
    buttonImageView->setIcon(ResourceBundle::icon(imageName));
    buttonImageView->setFixedSize(imageSide, imageSide);
    buttonTitleLabel = new QLabel(title);
    buttonTitleLabel->setFont(Fonts::regular(13));
    buttonTitleLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    stackView->addArrangedSubview(buttonImageView);
    stackView->addArrangedSubview(buttonTitleLabel);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(0.6 * 255)));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

QSize ChooseButton::sizeHint() const {
    const int text = buttonTitleLabel->sizeHint().width();
    return {sidePadding * 2 + imageSide + itemSpacing + text, buttonHeight};
}

void ChooseButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    const QSize content = stackView->sizeHint();
    stackView->setGeometry((width() - content.width()) / 2, (height() - content.height()) / 2, content.width(),
                           content.height());
}

void ChooseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(pill, isDown() ? Colors::cellColor() : Colors::mainWhite());
    if (isSelected()) painter.strokePath(pill, QPen(selectedBorderColor, 1));
    if (ui::showsFocusRing(this)) ui::paintFocusRing(painter, QRectF(rect()), cornerRadius);
}

} // namespace lumivex
