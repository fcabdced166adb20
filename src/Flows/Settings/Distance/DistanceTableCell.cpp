#include "DistanceTableCell.h"

#include "Platform/UI/ImageView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace lumivex {

namespace {
const QMargins cardAround(16, 4, 16, 4);
constexpr int cornerRadius = 28;
constexpr int inset = 20;
constexpr int checkSide = 24;

const QFont& titleFont() {
    static const QFont font = Fonts::regular(17);
    return font;
}
// The room between the title and the check mark, as a row of the platform's controls has.
int spacing() {
    static const int value = [] {
        const int s =
            QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) : 6;
        return s >= 0 ? s : 6;
    }();
    return value;
}
} // namespace

const DistanceRowDelegate& DistanceRowDelegate::shared() {
    static const auto* delegate = new DistanceRowDelegate();
    return *delegate;
}

QRectF DistanceRowDelegate::checkRect(const QRect& card) {
    return {qreal(card.right() + 1 - inset - checkSide), qreal(card.top() + (card.height() - checkSide) / 2),
            qreal(checkSide), qreal(checkSide)};
}

int DistanceRowDelegate::heightFor(const QStyleOptionViewItem&, const QVariant&) const {
    return DistanceTableCell::rowHeight;
}

std::vector<ui::DrawnText> DistanceRowDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                         const QVariant& values) const {
    const auto row = values.value<DistanceRowValues>();
    const QRect card = option.rect.marginsRemoved(cardAround);
    const qreal right = row.checked ? checkRect(card).left() - spacing() : card.right() + 1 - inset;
    const QRectF title(card.left() + inset, card.top(), std::max<qreal>(0, right - card.left() - inset), card.height());
    return {{row.title, titleFont(), Colors::textMain(), title, oneLine(), QRectF(card)}};
}

void DistanceRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QVariant& values) const {
    drawCardRow(painter, option.rect, cardAround, cornerRadius);
    if (values.value<DistanceRowValues>().checked)
        ui::ImageView::draw(painter, checkRect(option.rect.marginsRemoved(cardAround)),
                            icon(QStringLiteral("Settings/check")), ui::ContentMode::scaleAspectFit);
}

DistanceTableCell::DistanceTableCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&DistanceRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void DistanceTableCell::configure(DistanceType unit, const QString& unitTitle) {
    title = unit;
    row_.title = unitTitle;
    refresh();
}

void DistanceTableCell::setChecked(bool checked) {
    row_.checked = checked;
    refresh();
}

void DistanceTableCell::refresh() {
    setAccessibleName(row_.title);
    // The check mark is a picture: a screen reader reads it from the description.
    setAccessibleDescription(row_.checked ? L10n::helpSelected() : QString());
    setValues(QVariant::fromValue(row_));
}

} // namespace lumivex
