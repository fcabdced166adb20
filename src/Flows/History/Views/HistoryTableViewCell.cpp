#include "HistoryTableViewCell.h"

#include "Platform/UI/ImageView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivex {

namespace {
constexpr int cardInsetX = 16;
constexpr int cardHeight = 64;
constexpr int cornerRadius = 32;
constexpr int imageSide = 32;
constexpr int innerInset = 16;
constexpr int gap = 12;
constexpr int countGap = 2;

const QFont& countFont() {
    static const QFont font = Fonts::semibold(17);
    return font;
}
} // namespace

const HistoryRowDelegate& HistoryRowDelegate::shared() {
    static const auto* delegate = new HistoryRowDelegate();
    return *delegate;
}

QRect HistoryRowDelegate::cardRect(const QRect& row) {
    return {row.left() + cardInsetX, row.top() + (row.height() - cardHeight) / 2,
            std::max(0, row.width() - 2 * cardInsetX), cardHeight};
}

int HistoryRowDelegate::heightFor(const QStyleOptionViewItem&, const QVariant&) const {
    // One line of each text, whatever the width: the date shortens before anything else.
    return HistoryTableViewCell::cellHeight;
}

std::vector<ui::DrawnText> HistoryRowDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                        const QVariant& values) const {
    const auto row = values.value<HistoryRowValues>();
    const QRect card = cardRect(option.rect);
    const QFontMetricsF countMetrics(countFont());
    const qreal countHeight = std::ceil(countMetrics.height());
    const qreal countTop = card.top() + std::floor((cardHeight - countHeight) / 2);
    std::vector<ui::DrawnText> texts;
    // The counts sit at the right, as wide as their texts; the date takes what is left.
    qreal right = card.right() + 1 - innerInset;
    const struct {
        QString text;
        QColor color;
    } counts[] = {{QString::number(row.suspicious), Colors::mainRed()},
                  {QStringLiteral("/"), Colors::textMain()},
                  {QString::number(row.total), Colors::mainBlue()}};
    for (const auto& count : counts) {
        const qreal width = ui::DrawnText::neededSize(count.text, countFont(), oneLine(), 1e6).width();
        right -= width;
        texts.push_back({count.text, countFont(), count.color, QRectF(right, countTop, width, countHeight),
                         oneLine(Qt::AlignLeft | Qt::AlignVCenter), QRectF(card)});
        right -= countGap;
    }
    const qreal left = card.left() + innerInset + imageSide + gap;
    const qreal dateHeight = std::ceil(QFontMetricsF(Fonts::historyRow()).height());
    texts.push_back({row.date, Fonts::historyRow(), Colors::textMain(),
                     QRectF(left, card.top() + std::floor((cardHeight - dateHeight) / 2),
                            std::max<qreal>(0, right - gap - left), dateHeight),
                     oneLine(), QRectF(card)});
    return texts;
}

void HistoryRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                         const QVariant& values) const {
    const auto row = values.value<HistoryRowValues>();
    const QRect card = cardRect(option.rect);
    painter.fillRect(option.rect, Colors::mainWhite());
    drawCard(painter, card, {}, cornerRadius, Colors::lightGray(), Colors::mainWhite());
    ui::ImageView::draw(
        painter, QRectF(card.left() + innerInset, card.top() + (cardHeight - imageSide) / 2, imageSide, imageSide),
        icon(row.imageName), ui::ContentMode::scaleAspectFit);
}

HistoryTableViewCell::HistoryTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&HistoryRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void HistoryTableViewCell::configure(const QString& imageName, const QString& date, int total, int suspicious) {
    row_ = {imageName, date, total, suspicious};
    setAccessibleName(L10n::historyRowAccessible(total).arg(date).arg(suspicious));
    setValues(QVariant::fromValue(row_));
}

} // namespace lumivex
