#include "ContentSettingsTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

ContentSettingsTableViewCell::ContentSettingsTableViewCell(QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent) {
    setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 4, 16, 4);
    bacgroundView_ = new QWidget(this);
    bacgroundView_->setObjectName(QStringLiteral("settingsCard"));
    bacgroundView_->setAttribute(Qt::WA_StyledBackground, true);
    bacgroundView_->setStyleSheet(QStringLiteral("#settingsCard { background: %1; border: 1px solid %2; border-radius: "
                                                 "28px; } QLabel { background: transparent; }")
                                      .arg(Colors::mainWhite().name(), Colors::lightGray().name()));
    outer->addWidget(bacgroundView_);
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
