#include "HowToUseAppViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"
#include "UI/Theme/Layout.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

HowToUseAppViewCell::HowToUseAppViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(reuseIdentifier);
    imageView_ = new ui::ImageView(this);
    imageView_->contentMode = ui::ContentMode::scaleAspectFit;
    titleLabel_ = new QLabel(this);
    titleLabel_->setFont(Fonts::semibold(17));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    titleLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::mainBlue().name()));
    subtitleLabel_ = new QLabel(this);
    subtitleLabel_->setFont(Fonts::regular(17));
    subtitleLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subtitleLabel_->setWordWrap(true);
    subtitleLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
}

void HowToUseAppViewCell::configure(HowToUseAppOption option) {
    imageView_->setIcon(ResourceBundle::icon(pictureName(option)));
    titleLabel_->setText(title(option));
    titleLabel_->setAccessibleName(title(option));
    subtitleLabel_->setText(pageText(option));
    subtitleLabel_->setAccessibleName(pageText(option));
}

int HowToUseAppViewCell::pictureHeight(int screenHeight, bool isTablet) {
    if (screenHeight < 670) return 247;
    return int(std::lround(screenHeight * (isTablet ? 0.21 : 0.47)));
}

void HowToUseAppViewCell::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int textWidth = std::max(w - 32, 1);
    const int titleHeight = std::max(30, titleLabel_->heightForWidth(w));
    const int textHeight = subtitleLabel_->heightForWidth(textWidth);
    // The picture gives way on a window smaller than the screen, so the texts stay whole.
    const int picture =
        std::clamp(pictureHeight(layout::screenHeight(), false), 0, std::max(height() - titleHeight - textHeight, 0));
    imageView_->setGeometry(0, 0, w, picture);
    titleLabel_->setGeometry(0, picture, w, titleHeight);
    subtitleLabel_->setGeometry(16, picture + titleHeight, textWidth,
                                std::max(textHeight, height() - picture - titleHeight));
}

} // namespace lumivex
