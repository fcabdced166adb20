#include "CellDelegate.h"

#include "TableModel.h"

#include <QFontMetricsF>
#include <QMargins>
#include <QPainter>

#include <cmath>

namespace lumivex::ui {

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    paintRow(*painter, option, index.data(TableModel::CellValuesRole));
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {option.rect.width(), heightFor(option, index.data(TableModel::CellValuesRole))};
}

void CellDelegate::paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const {
    painter.save();
    paintBackground(painter, option, values);
    for (const DrawnText& text : rowTexts(option, values))
        if (!text.text.isEmpty()) text.draw(painter);
    painter.restore();
}

void CellDelegate::paintBackground(QPainter&, const QStyleOptionViewItem&, const QVariant&) const {}

void CellDelegate::drawCard(QPainter& painter, const QRect& rect, const QMargins& around, qreal radius,
                            const QColor& border, const QColor& fill) {
    // The border's line runs through the middle of the outermost pixels, as a styled frame's does.
    const QRectF card = QRectF(rect.marginsRemoved(around)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (card.width() <= 0 || card.height() <= 0) return;
    const qreal r = std::min({radius, card.width() / 2, card.height() / 2});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(card, r, r);
    painter.restore();
}

QTextOption CellDelegate::wrapped(Qt::Alignment alignment) {
    // A word longer than the line (a long German compound in a narrow list) breaks rather
    // than being cut.
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QTextOption CellDelegate::oneLine(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

int CellDelegate::wrappedHeight(const QString& text, const QFont& font, qreal width, const QTextOption& option) {
    const qreal needed =
        DrawnText::neededSize(text.isEmpty() ? QStringLiteral(" ") : text, font, option, std::max<qreal>(width, 1))
            .height();
    return int(std::ceil(needed));
}

} // namespace lumivex::ui
