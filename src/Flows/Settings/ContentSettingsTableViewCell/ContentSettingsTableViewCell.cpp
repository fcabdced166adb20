#include "ContentSettingsTableViewCell.h"

#include "Platform/UI/ImageView.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivex {

namespace {
const QMargins cardAround(16, 4, 16, 4);
constexpr int cornerRadius = 28;
constexpr int insetLeft = 20;
constexpr int insetRight = 16;
constexpr int spacing = 12;
constexpr int iconSide = 24;
constexpr int arrowSide = 16;

const QFont& titleFont() {
    static const QFont font = Fonts::regular(17);
    return font;
}
const QFont& valueFont() {
    static const QFont font = Fonts::regular(15);
    return font;
}
} // namespace

const SettingsRowDelegate& SettingsRowDelegate::shared() {
    static const auto* delegate = new SettingsRowDelegate();
    return *delegate;
}

SettingsRowDelegate::Layout SettingsRowDelegate::layout(const QRect& row, const SettingsRowValues& values) {
    Layout out;
    out.card = row.marginsRemoved(cardAround);
    const QRect& card = out.card;
    const qreal middle = card.top() + card.height() / 2.0;
    qreal left = card.left() + insetLeft;
    qreal right = card.right() + 1 - insetRight;
    out.icon = QRectF(left, std::floor(middle - iconSide / 2.0), iconSide, iconSide);
    left += iconSide + spacing;
    out.arrow = QRectF(right - arrowSide, std::floor(middle - arrowSide / 2.0), arrowSide, arrowSide);
    right -= arrowSide + spacing;
    if (!values.value.isEmpty()) {
        const qreal width = ui::DrawnText::neededSize(values.value, valueFont(), oneLine(), 1e6).width();
        out.value = QRectF(right - width, card.top(), width, card.height());
        right -= width + spacing;
    }
    out.title = QRectF(left, card.top(), std::max<qreal>(0, right - left), card.height());
    return out;
}

int SettingsRowDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<SettingsRowValues>();
    const Layout l = layout(QRect(0, 0, option.rect.width(), ContentSettingsTableViewCell::rowHeight), row);
    const int title = wrappedHeight(row.title, titleFont(), l.title.width());
    return std::max(ContentSettingsTableViewCell::rowHeight, title + cardAround.top() + cardAround.bottom() + 8);
}

std::vector<ui::DrawnText> SettingsRowDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                         const QVariant& values) const {
    const auto row = values.value<SettingsRowValues>();
    const Layout l = layout(option.rect, row);
    std::vector<ui::DrawnText> texts{{row.title, titleFont(), Colors::textMain(), l.title,
                                      wrapped(Qt::AlignLeft | Qt::AlignVCenter), QRectF(l.card)}};
    if (!row.value.isEmpty())
        texts.push_back({row.value, valueFont(), Colors::textGray(), l.value,
                         oneLine(Qt::AlignRight | Qt::AlignVCenter), QRectF(l.card)});
    return texts;
}

void SettingsRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QVariant& values) const {
    const auto row = values.value<SettingsRowValues>();
    const Layout l = layout(option.rect, row);
    drawCardRow(painter, option.rect, cardAround, cornerRadius);
    ui::ImageView::draw(painter, l.icon, icon(row.iconName), ui::ContentMode::scaleAspectFit);
    ui::ImageView::draw(painter, l.arrow, icon(row.arrowName), ui::ContentMode::scaleAspectFit);
}

ContentSettingsTableViewCell::ContentSettingsTableViewCell(QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&SettingsRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void ContentSettingsTableViewCell::configure(const QString& iconName, const QString& title, const QString& value,
                                             const QString& arrowName) {
    row_ = {iconName, title, value, arrowName};
    setAccessibleName(value.isEmpty() ? title : title + QStringLiteral(": ") + value);
    setValues(QVariant::fromValue(row_));
}

void ContentSettingsTableViewCell::prepareForReuse() {
    row_ = {};
    setAccessibleName({});
    setValues(QVariant::fromValue(row_));
}

} // namespace lumivex
