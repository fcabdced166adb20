#include "FAQTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Controls/CardList.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

FAQTableViewCell::FAQTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    // Cards stand 8 points apart.
    bacgroundView_ = CardList::addCard(this, 24, QMargins(16, 0, 16, 8));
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
