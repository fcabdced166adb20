#include "RatingView.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <algorithm>

namespace lumivex {

namespace {

constexpr int padding = 24;
constexpr int starHeight = 40;
constexpr int buttonHeight = 48;

QPushButton* cardButton(const QString& title, const QColor& background, const QColor& titleColor, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFont(Fonts::semibold(17));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 16px; "
                                         "padding: 0 8px; } QPushButton:pressed { color: %3; }")
                              .arg(background.name(), titleColor.name(), Colors::lightGray().name()));
    return button;
}

} // namespace

RatingView::RatingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ratingView"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#ratingView { background: white; border-radius: 24px; }"));
    starImageView_ = new ui::ImageView(this);
    starImageView_->contentMode = ui::ContentMode::scaleAspectFit;
    starImageName_ = QStringLiteral("Settings/stars");
    starImageView_->setIcon(ResourceBundle::icon(starImageName_));
    titleLabel_ = new QLabel(L10n::alertRateUs(), this);
    titleLabel_->setFont(Fonts::semibold(20));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    titleLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    yesButton_ = cardButton(L10n::alertYes(), Colors::mainBlue(), Qt::white, this);
    noButton_ = cardButton(L10n::alertNo(), Colors::lightRed(), Colors::mainRed(), this);
    connect(yesButton_, &QPushButton::clicked, this, [this] {
        if (delegate) delegate->yesButtonTapped();
    });
    connect(noButton_, &QPushButton::clicked, this, [this] {
        if (delegate) delegate->noButtonTapped();
    });
}

void RatingView::showDislikeState() {
    starImageName_ = QStringLiteral("Settings/hearts");
    starImageView_->setIcon(ResourceBundle::icon(starImageName_));
    titleLabel_->setText(L10n::alertRateUsSecond());
    stateHeight_ = dislikeHeight;
    layoutCard();
}

int RatingView::contentHeight(int width) const {
    const int textWidth = std::max(width - 2 * padding, 1);
    const int buttonsRow =
        std::max(buttonHeight, std::max(yesButton_->sizeHint().height(), noButton_->sizeHint().height()));
    return padding + starHeight + 20 + titleLabel_->heightForWidth(textWidth) + 24 + buttonsRow + padding;
}

int RatingView::heightFor(int width) const {
    return std::max(stateHeight_, contentHeight(width));
}

void RatingView::resizeEvent(QResizeEvent*) {
    layoutCard();
}

void RatingView::layoutCard() {
    const int w = width();
    const int textWidth = std::max(w - 2 * padding, 1);
    starImageView_->setGeometry(padding, padding, textWidth, starHeight);
    const int titleHeight = titleLabel_->heightForWidth(textWidth);
    // The question sits in the middle of the room between the picture and the buttons.
    const int buttonsTop = height() - padding - buttonHeight;
    const int room = buttonsTop - (padding + starHeight);
    titleLabel_->setGeometry(padding, padding + starHeight + std::max((room - titleHeight) / 2, 0), textWidth,
                             titleHeight);
    const int buttonWidth = (textWidth - 12) / 2;
    noButton_->setGeometry(padding, buttonsTop, buttonWidth, buttonHeight);
    yesButton_->setGeometry(padding + buttonWidth + 12, buttonsTop, textWidth - buttonWidth - 12, buttonHeight);
}

} // namespace lumivex
