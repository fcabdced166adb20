#include "FAQTableViewCell.h"

#include "Platform/UI/ImageView.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QPainter>

namespace lumivex {

namespace {
// Cards stand 8 points apart.
const QMargins cardAround(16, 0, 16, 8);
constexpr int cornerRadius = 24;
constexpr int inset = 16;
constexpr int spacing = 16;
constexpr int iconSide = 24;
constexpr int pictureSide = 80;

const QFont& titleFont() {
    static const QFont font = Fonts::regular(17);
    return font;
}
} // namespace

const FAQRowDelegate& FAQRowDelegate::shared() {
    static const auto* delegate = new FAQRowDelegate();
    return *delegate;
}

FAQRowDelegate::Layout FAQRowDelegate::layout(const QRect& row) {
    Layout out;
    out.card = row.marginsRemoved(cardAround);
    const QRect& card = out.card;
    const auto centred = [&](qreal left, int side) {
        return QRectF(left, card.top() + (card.height() - side) / 2, side, side);
    };
    const qreal left = card.left() + inset;
    const qreal right = card.right() + 1 - inset;
    out.icon = centred(left, iconSide);
    out.picture = centred(right - pictureSide, pictureSide);
    const qreal titleLeft = left + iconSide + spacing;
    out.title =
        QRectF(titleLeft, card.top(), std::max<qreal>(0, out.picture.left() - spacing - titleLeft), card.height());
    return out;
}

int FAQRowDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    const Layout l = layout(QRect(0, 0, option.rect.width(), FAQTableViewCell::rowHeight));
    const int title = wrappedHeight(values.value<FAQRowValues>().title, titleFont(), l.title.width());
    return std::max(FAQTableViewCell::rowHeight, title + cardAround.top() + cardAround.bottom() + 8);
}

std::vector<ui::DrawnText> FAQRowDelegate::rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const {
    const Layout l = layout(option.rect);
    return {{values.value<FAQRowValues>().title, titleFont(), Colors::textMain(), l.title,
             wrapped(Qt::AlignLeft | Qt::AlignVCenter), QRectF(l.card)}};
}

void FAQRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                     const QVariant& values) const {
    const auto row = values.value<FAQRowValues>();
    const Layout l = layout(option.rect);
    drawCardRow(painter, option.rect, cardAround, cornerRadius);
    ui::ImageView::draw(painter, l.icon, icon(row.iconName), ui::ContentMode::scaleAspectFit);
    ui::ImageView::draw(painter, l.picture, icon(row.pictureName), ui::ContentMode::scaleAspectFit);
}

FAQTableViewCell::FAQTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&FAQRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void FAQTableViewCell::configure(const QString& icon, const QString& title, const QString& picture) {
    row_ = {icon, title, picture};
    setAccessibleName(title);
    setValues(QVariant::fromValue(row_));
}

void FAQTableViewCell::prepareForReuse() {
    configure({}, {}, {});
}

} // namespace lumivex
