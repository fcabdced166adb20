#include "GuideTableViewCell.h"

#include "Platform/UI/ImageView.h"
#include "UI/Controls/ClampedLabel.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lumivex {

namespace {
const QMargins cardAround(16, 0, 16, 8);
constexpr int cornerRadius = 24;
const QMargins content(4, 4, 8, 4);
constexpr int spacing = 12;
constexpr int pictureSide = 72;
constexpr int pictureRadius = 16;
constexpr int arrowSide = 32;
const QMargins textsAround(0, 6, 0, 4);
constexpr int textGap = 2;

const QFont& titleFont() {
    static const QFont font = Fonts::semibold(17);
    return font;
}
const QFont& descriptionFont() {
    static const QFont font = Fonts::regular(14);
    return font;
}
} // namespace

const GuideRowDelegate& GuideRowDelegate::shared() {
    static const auto* delegate = new GuideRowDelegate();
    return *delegate;
}

GuideRowDelegate::Layout GuideRowDelegate::layout(const QRect& row, const QString& title) {
    Layout out;
    out.card = row.marginsRemoved(cardAround);
    const QRect inner = out.card.marginsRemoved(content);
    out.picture = QRectF(inner.left(), inner.top() + (inner.height() - pictureSide) / 2, pictureSide, pictureSide);
    out.arrow =
        QRectF(inner.right() + 1 - arrowSide, inner.top() + (inner.height() - arrowSide) / 2, arrowSide, arrowSide);
    const QRect texts = QRect(inner.left() + pictureSide + spacing, inner.top(),
                              std::max(0, inner.width() - pictureSide - arrowSide - 2 * spacing), inner.height())
                            .marginsRemoved(textsAround);
    const int titleHeight = std::min(texts.height(), wrappedHeight(title, titleFont(), texts.width()));
    out.title = QRectF(texts.left(), texts.top(), texts.width(), titleHeight);
    const int descriptionTop = texts.top() + titleHeight + textGap;
    out.description =
        QRectF(texts.left(), descriptionTop, texts.width(), std::max(0, texts.bottom() + 1 - descriptionTop));
    return out;
}

int GuideRowDelegate::heightFor(const QStyleOptionViewItem&, const QVariant&) const {
    // The description is clamped to the lines the card holds: the row keeps its height.
    return GuideTableViewCell::rowHeight;
}

std::vector<ui::DrawnText> GuideRowDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                      const QVariant& values) const {
    const auto props = values.value<GuideProps>();
    const Layout l = layout(option.rect, props.title);
    std::vector<ui::DrawnText> texts{
        {props.title, titleFont(), Colors::textMain(), l.title, wrapped(Qt::AlignLeft | Qt::AlignVCenter), l.title}};
    const qreal spacing = QFontMetricsF(descriptionFont()).lineSpacing();
    qreal y = l.description.top();
    for (const QString& line : ClampedLabel::clampedLines(props.description, descriptionFont(),
                                                          int(l.description.width()), int(l.description.height()))) {
        texts.push_back({line, descriptionFont(), Colors::textGray(),
                         QRectF(l.description.left(), y, l.description.width(), spacing), oneLine(), l.description});
        y += spacing;
    }
    return texts;
}

void GuideRowDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                       const QVariant& values) const {
    const auto props = values.value<GuideProps>();
    const Layout l = layout(option.rect, props.title);
    drawCardRow(painter, option.rect, cardAround, cornerRadius);
    ui::ImageView::draw(painter, l.picture, icon(props.picture), ui::ContentMode::scaleAspectFill, pictureRadius);
    ui::ImageView::draw(painter, l.arrow, icon(props.arrowPicture), ui::ContentMode::scaleAspectFit);
}

GuideTableViewCell::GuideTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&GuideRowDelegate::shared());
    setValues(QVariant::fromValue(props_));
}

void GuideTableViewCell::configure(const GuideProps& props) {
    props_ = props;
    setAccessibleName(props.title);
    setAccessibleDescription(props.description);
    setValues(QVariant::fromValue(props_));
}

void GuideTableViewCell::prepareForReuse() {
    configure({});
}

QStringList GuideTableViewCell::descriptionLines() const {
    QStringList lines;
    const auto texts = drawnTexts();
    for (std::size_t i = 1; i < texts.size(); ++i)
        lines << texts[i].text;
    return lines;
}

} // namespace lumivex
