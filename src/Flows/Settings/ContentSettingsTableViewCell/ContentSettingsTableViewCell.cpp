#include "ContentSettingsTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Controls/CardList.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

ContentSettingsTableViewCell::ContentSettingsTableViewCell(QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent) {
    bacgroundView_ = CardList::addCard(this, 28, QMargins(16, 4, 16, 4));
    auto* row = new QHBoxLayout(bacgroundView_);
    row->setContentsMargins(20, 0, 16, 0);
    row->setSpacing(12);
    imageSetting_ = new ui::ImageView(bacgroundView_);
    imageSetting_->contentMode = ui::ContentMode::scaleAspectFit;
    imageSetting_->setFixedSize(24, 24);
    titleLabel_ = new QLabel(bacgroundView_);
    titleLabel_->setFont(Fonts::regular(17));
    titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textMain().name()));
    titleLabel_->setWordWrap(true);
    labelMetrick_ = new QLabel(bacgroundView_);
    labelMetrick_->setFont(Fonts::regular(15));
    labelMetrick_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textGray().name()));
    labelMetrick_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imageArrow_ = new ui::ImageView(bacgroundView_);
    imageArrow_->contentMode = ui::ContentMode::scaleAspectFit;
    imageArrow_->setFixedSize(16, 16);
    row->addWidget(imageSetting_);
    row->addWidget(titleLabel_, 1);
    row->addWidget(labelMetrick_);
    row->addWidget(imageArrow_);
}

void ContentSettingsTableViewCell::configure(const QString& iconName, const QString& title, const QString& value,
                                             const QString& arrowName) {
    imageSetting_->setIcon(ResourceBundle::icon(iconName));
    titleLabel_->setText(title);
    labelMetrick_->setText(value);
    labelMetrick_->setVisible(!value.isEmpty());
    imageArrow_->setIcon(ResourceBundle::icon(arrowName));
    setAccessibleName(value.isEmpty() ? title : title + QStringLiteral(": ") + value);
}

void ContentSettingsTableViewCell::prepareForReuse() {
    imageSetting_->setIcon({});
    titleLabel_->clear();
    labelMetrick_->clear();
    imageArrow_->setIcon({});
    setAccessibleName({});
}

} // namespace lumivex
