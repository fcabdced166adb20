#include "DistanceTableCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Controls/CardList.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

DistanceTableCell::DistanceTableCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    bacgroundView_ = CardList::addCard(this, 28, QMargins(16, 4, 16, 4));
    auto* row = new QHBoxLayout(bacgroundView_);
    row->setContentsMargins(20, 0, 20, 0);
    labelDistance_ = new QLabel(bacgroundView_);
    labelDistance_->setFont(Fonts::regular(17));
    labelDistance_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textMain().name()));
    checkmarkImage_ = new ui::ImageView(bacgroundView_);
    checkmarkImage_->contentMode = ui::ContentMode::scaleAspectFit;
    checkmarkImage_->setIcon(ResourceBundle::icon(QStringLiteral("Settings/check")));
    checkmarkImage_->setFixedSize(24, 24);
    checkmarkImage_->hide();
    row->addWidget(labelDistance_, 1);
    row->addWidget(checkmarkImage_);
}

void DistanceTableCell::configure(DistanceType unit, const QString& unitTitle) {
    title = unit;
    labelDistance_->setText(unitTitle);
    updateAccessibleName();
}

void DistanceTableCell::setChecked(bool checked) {
    checkmarkImage_->setVisible(checked);
    updateAccessibleName();
}

void DistanceTableCell::updateAccessibleName() {
    setAccessibleName(labelDistance_->text());
    // The check mark is a picture: a screen reader reads it from the description.
    setAccessibleDescription(isChecked() ? L10n::helpSelected() : QString());
}

} // namespace lumivex
