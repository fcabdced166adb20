#include "HistoryTableViewCell.h"

#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/ImageView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFrame>
#include <QLabel>

namespace lumivex {

namespace {
constexpr int cardInsetX = 16;
constexpr int cardHeight = 64;
constexpr int cornerRadius = 32;
constexpr int imageSide = 32;
constexpr int innerInset = 16;
constexpr int gap = 12;

QLabel* label(QWidget* parent, const QFont& font, const QColor& color) {
    auto* l = new QLabel(parent);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return l;
}
} // namespace

HistoryTableViewCell::HistoryTableViewCell(QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent), card_(new QFrame(this)), image_(new ui::ImageView(card_)),
      dateLabel_(label(card_, Fonts::historyRow(), Colors::textMain())),
      totalLabel_(label(card_, Fonts::semibold(17), Colors::mainBlue())),
      slashLabel_(label(card_, Fonts::semibold(17), Colors::textMain())),
      suspiciousLabel_(label(card_, Fonts::semibold(17), Colors::mainRed())) {
    card_->setObjectName(QStringLiteral("card"));
    card_->setAttribute(Qt::WA_TransparentForMouseEvents);
    card_->setStyleSheet(QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: %3px; }")
                             .arg(Colors::mainWhite().name(), Colors::lightGray().name())
                             .arg(cornerRadius));
    image_->contentMode = ui::ContentMode::scaleAspectFit;
    slashLabel_->setText(QStringLiteral("/"));
    setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
}

void HistoryTableViewCell::configure(const QString& imageName, const QString& date, int total, int suspicious) {
    if (imageName != imageName_) {
        imageName_ = imageName;
        image_->setIcon(ResourceBundle::icon(imageName));
    }
    dateLabel_->setText(date);
    totalLabel_->setText(QString::number(total));
    suspiciousLabel_->setText(QString::number(suspicious));
    setAccessibleName(L10n::historyRowAccessible(total).arg(date).arg(suspicious));
    layoutCard();
}

void HistoryTableViewCell::resizeEvent(QResizeEvent* event) {
    ui::TableViewCell::resizeEvent(event);
    layoutCard();
}

void HistoryTableViewCell::layoutCard() {
    const QRect card(cardInsetX, (height() - cardHeight) / 2, std::max(0, width() - 2 * cardInsetX), cardHeight);
    card_->setGeometry(card);
    image_->setGeometry(innerInset, (cardHeight - imageSide) / 2, imageSide, imageSide);
    // The counts sit at the right, as wide as their texts; the date takes what is left.
    int right = card.width() - innerInset;
    for (QLabel* l : {suspiciousLabel_, slashLabel_, totalLabel_}) {
        const QSize hint = l->sizeHint();
        right -= hint.width();
        l->setGeometry(right, (cardHeight - hint.height()) / 2, hint.width(), hint.height());
        right -= 2;
    }
    const int left = innerInset + imageSide + gap;
    const QSize dateHint = dateLabel_->sizeHint();
    dateLabel_->setGeometry(left, (cardHeight - dateHint.height()) / 2, std::max(0, right - gap - left),
                            dateHint.height());
}

} // namespace lumivex
