#include "HowToUseViewCell.h"

#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace lumivex {

namespace {
constexpr int numberWidth = 20;
constexpr int gap = 2;

const QFont& titleFont() {
    static const QFont font = Fonts::medium(17);
    return font;
}
const QFont& textFont() {
    static const QFont font = Fonts::regular(17);
    return font;
}
} // namespace

const StepRowDelegate& StepRowDelegate::shared() {
    static const auto* delegate = new StepRowDelegate();
    return *delegate;
}

int StepRowDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<StepRowValues>();
    return HowToUseViewCell::heightFor(option.rect.width(), row.title, row.text);
}

std::vector<ui::DrawnText> StepRowDelegate::rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<StepRowValues>();
    const QRect r = option.rect;
    const int textWidth = r.width() - numberWidth;
    const int titleHeight = HowToUseViewCell::textHeight(titleFont(), textWidth, row.title);
    const QTextOption top = wrapped(Qt::AlignLeft | Qt::AlignTop);
    const QRectF room(r);
    return {
        {row.number, titleFont(), Colors::mainBlue(), QRectF(r.left(), r.top(), numberWidth + 8, titleHeight), top,
         room},
        {row.title, titleFont(), Colors::mainBlue(),
         QRectF(r.left() + numberWidth + 4, r.top(), textWidth - 4, titleHeight), top, room},
        {row.text, textFont(), Colors::textMain(),
         QRectF(r.left() + numberWidth, r.top() + titleHeight + gap, textWidth, r.height() - titleHeight - 2 * gap),
         top, room},
    };
}

void StepRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant&) const {
    painter.fillRect(option.rect, Qt::white);
}

HowToUseViewCell::HowToUseViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&StepRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void HowToUseViewCell::configure(const QString& number, const QString& title, const QString& text) {
    row_ = {number, title, text};
    setAccessibleName(number + QLatin1Char(' ') + title);
    setAccessibleDescription(text);
    setValues(QVariant::fromValue(row_));
}

int HowToUseViewCell::textHeight(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

int HowToUseViewCell::heightFor(int width, const QString& title, const QString& text) {
    return textHeight(titleFont(), width - numberWidth, title) + gap +
           textHeight(textFont(), width - numberWidth, text) + gap + 8;
}

} // namespace lumivex
