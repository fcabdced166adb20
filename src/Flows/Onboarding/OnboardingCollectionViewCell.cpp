#include "OnboardingCollectionViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <algorithm>

namespace lumivex {

namespace {
QLabel* makeLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}
} // namespace

OnboardingCollectionViewCell::OnboardingCollectionViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(reuseIdentifier);
}

ui::ImageView* OnboardingCollectionViewCell::imageView() {
    if (!imageView_) {
        imageView_ = new ui::ImageView(this);
        imageView_->contentMode = ui::ContentMode::scaleAspectFill;
        imageView_->lower();
    }
    return imageView_;
}

QLabel* OnboardingCollectionViewCell::titleLabel() {
    if (!titleLabel_) titleLabel_ = makeLabel(imageView(), Fonts::semibold(36), Colors::mainBlue());
    return titleLabel_;
}

QLabel* OnboardingCollectionViewCell::subtitleLabel() {
    if (!subtitleLabel_) subtitleLabel_ = makeLabel(imageView(), Fonts::regular(18), Colors::textMain());
    return subtitleLabel_;
}

void OnboardingCollectionViewCell::configure(OnboardingScreen screen) {
    imageView()->setIcon(ResourceBundle::icon(imageName(screen)));
    titleLabel()->setText(title(screen));
    titleLabel()->setAccessibleName(title(screen));
    subtitleLabel()->setText(descriptionText(screen));
    subtitleLabel()->setAccessibleName(descriptionText(screen));
}

void OnboardingCollectionViewCell::resizeEvent(QResizeEvent*) {
    imageView()->setGeometry(rect());
    const int bottomMargin = 8; // the cell's layout margin
    // At least the design's heights; taller when a language needs more lines, growing upwards.
    const int descriptionHeight = std::max(44, subtitleLabel()->heightForWidth(width()));
    const int titleHeight = std::max(86, titleLabel()->heightForWidth(width()));
    const int descriptionTop = height() - bottomMargin - 135 - descriptionHeight;
    subtitleLabel()->setGeometry(0, descriptionTop, width(), descriptionHeight);
    titleLabel()->setGeometry(0, descriptionTop - 8 - titleHeight, width(), titleHeight);
}

} // namespace lumivex
