#include "FAQTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

FAQTableViewCell::FAQTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setStyleSheet(QStringLiteral("background: transparent;"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 8); // cards stand 8 points apart
    bacgroundView_ = new QWidget(this);
    bacgroundView_->setObjectName(QStringLiteral("faqCard"));
    bacgroundView_->setAttribute(Qt::WA_StyledBackground, true);
    bacgroundView_->setStyleSheet(
        QStringLiteral("#faqCard { background: %1; border: 1px solid %2; border-radius: 24px; } "
                       "QLabel { background: transparent; }")
            .arg(Colors::mainWhite().name(), Colors::lightGray().name()));
    outer->addWidget(bacgroundView_);
    auto* row = new QHBoxLayout(bacgroundView_);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(16);
    imageFAQ_ = new ui::ImageView(bacgroundView_);
    imageFAQ_->contentMode = ui::ContentMode::scaleAspectFit;
    imageFAQ_->setFixedSize(24, 24);
    titleLabel_ = new QLabel(bacgroundView_);
    titleLabel_->setFont(Fonts::regular(17));
    titleLabel_->setWordWrap(true);
    titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textMain().name()));
    subImageFAQ_ = new ui::ImageView(bacgroundView_);
    subImageFAQ_->contentMode = ui::ContentMode::scaleAspectFit;
    subImageFAQ_->setFixedSize(80, 80);
    row->addWidget(imageFAQ_);
    row->addWidget(titleLabel_, 1);
    row->addWidget(subImageFAQ_);
}

void FAQTableViewCell::configure(const QString& icon, const QString& title, const QString& picture) {
    imageFAQ_->setIcon(ResourceBundle::icon(icon));
    titleLabel_->setText(title);
    subImageFAQ_->setIcon(ResourceBundle::icon(picture));
    setAccessibleName(title);
}

void FAQTableViewCell::prepareForReuse() {
    titleLabel_->clear();
    imageFAQ_->setIcon({});
    subImageFAQ_->setIcon({});
}

} // namespace lumivex
