#include "HowToUseViewCell.h"

#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetrics>

namespace lumivex {

namespace {
constexpr int numberWidth = 20;
constexpr int gap = 2;

QLabel* stepLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}
} // namespace

HowToUseViewCell::HowToUseViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setStyleSheet(QStringLiteral("background: white;"));
    numberLabel_ = stepLabel(this, Fonts::medium(17), Colors::mainBlue());
    titleLabel_ = stepLabel(this, Fonts::medium(17), Colors::mainBlue());
    subtitleLabel_ = stepLabel(this, Fonts::regular(17), Colors::textMain());
}

void HowToUseViewCell::configure(const QString& number, const QString& title, const QString& text) {
    numberLabel_->setText(number);
    titleLabel_->setText(title);
    subtitleLabel_->setText(text);
    setAccessibleName(number + QLatin1Char(' ') + title);
    setAccessibleDescription(text);
}

int HowToUseViewCell::textHeight(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

int HowToUseViewCell::heightFor(int width, const QString& title, const QString& text) {
    return textHeight(Fonts::medium(17), width - numberWidth, title) + gap +
           textHeight(Fonts::regular(17), width - numberWidth, text) + gap + 8;
}

void HowToUseViewCell::resizeEvent(QResizeEvent*) {
    const int textWidth = width() - numberWidth;
    const int titleHeight = textHeight(titleLabel_->font(), textWidth, titleLabel_->text());
    numberLabel_->setGeometry(0, 0, numberWidth + 8, titleHeight);
    titleLabel_->setGeometry(numberWidth + 4, 0, textWidth - 4, titleHeight);
    subtitleLabel_->setGeometry(numberWidth, titleHeight + gap, textWidth, height() - titleHeight - 2 * gap);
}

} // namespace lumivex
