#include "GuideTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Controls/CardList.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivex {

GuideTableViewCell::GuideTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    auto* card = CardList::addCard(this, 24, QMargins(16, 0, 16, 8));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(4, 4, 8, 4);
    row->setSpacing(12);
    picture_ = new ui::ImageView(card);
    picture_->contentMode = ui::ContentMode::scaleAspectFill;
    picture_->setFixedSize(72, 72);
    picture_->setCornerRadius(16);
    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 6, 0, 4);
    texts->setSpacing(2);
    title_ = new QLabel(card);
    title_->setFont(Fonts::semibold(17));
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textMain().name()));
    title_->setWordWrap(true);
    description_ = new ClampedLabel(card);
    description_->setFont(Fonts::regular(14));
    description_->setColor(Colors::textGray());
    texts->addWidget(title_);
    texts->addWidget(description_, 1);
    arrow_ = new ui::ImageView(card);
    arrow_->contentMode = ui::ContentMode::scaleAspectFit;
    arrow_->setFixedSize(32, 32);
    row->addWidget(picture_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(arrow_, 0, Qt::AlignVCenter);
}

void GuideTableViewCell::configure(const GuideProps& props) {
    picture_->setIcon(ResourceBundle::icon(props.picture));
    title_->setText(props.title);
    description_->setText(props.description);
    arrow_->setIcon(ResourceBundle::icon(props.arrowPicture));
    setAccessibleName(props.title);
    setAccessibleDescription(props.description);
}

void GuideTableViewCell::prepareForReuse() {
    picture_->setIcon({});
    title_->clear();
    description_->setText({});
    arrow_->setIcon({});
}

} // namespace lumivex
