#include "WiFiTableViewCell.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivex {

namespace {
constexpr int cardInsetX = 16;
constexpr int cardInsetY = 8;
constexpr int cornerRadius = 40;
constexpr int textInset = 28;
constexpr int markInset = 20;
constexpr int gap = 8;
constexpr int markGap = 4;
constexpr int markRadius = 9;
constexpr QMargins markPadding(8, 2, 8, 2);
constexpr double markShare = 0.42;    // of the card's width, at most, for the marks
const QChar breakOpportunity(0x200B); // zero-width space

// Host names have no spaces: let a long one break after its dots and dashes, so that the
// whole name shows on two lines instead of being cut.
QString breakable(const QString& name) {
    QString result;
    result.reserve(name.size() * 2);
    for (const QChar c : name) {
        result += c;
        if (c == u'.' || c == u'-' || c == u'_') result += breakOpportunity;
    }
    return result;
}

const QFont& markFont() {
    static const QFont font = Fonts::semibold(12);
    return font;
}

QTextOption nameOption() {
    // A name without any place to break still shows whole, broken anywhere.
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QTextOption markOption() {
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    return option;
}
} // namespace

const WiFiRowDelegate& WiFiRowDelegate::shared() {
    static const auto* delegate = new WiFiRowDelegate();
    return *delegate;
}

WiFiRowDelegate::Layout WiFiRowDelegate::layout(const QRect& rect, const WiFiRowValues& row) {
    Layout out;
    out.card = rect.adjusted(cardInsetX, cardInsetY, -cardInsetX, -cardInsetY);
    const QRect& card = out.card;
    int right = card.width() - textInset;
    // The camera mark's words may be long in the user's language ("wahrscheinlich eine
    // Kamera"): wrapped inside the mark rather than cut. "New" stands under it.
    std::vector<std::pair<QString, bool>> marks;
    if (!row.cameraMark.isEmpty()) marks.emplace_back(row.cameraMark, true);
    if (row.isNew) marks.emplace_back(L10n::wifiNew(), false);
    if (!marks.empty()) {
        const QFontMetricsF metrics(markFont());
        const int widest = int(card.width() * markShare);
        std::vector<QSizeF> sizes;
        qreal total = markGap * qreal(marks.size() - 1);
        qreal markWidth = 0;
        for (const auto& [text, bordered] : marks) {
            const int frame = bordered ? 1 : 0;
            const qreal extraW = markPadding.left() + markPadding.right() + 2 * frame;
            const qreal extraH = markPadding.top() + markPadding.bottom() + 2 * frame;
            const qreal w =
                std::min<qreal>(ui::DrawnText::neededSize(text, markFont(), oneLine(), 1e6).width() + extraW, widest);
            const qreal h = bordered
                                ? ui::CellDelegate::wrappedHeight(text, markFont(), w - extraW, markOption()) + extraH
                                : std::ceil(metrics.height()) + extraH;
            sizes.emplace_back(w, h);
            total += h;
            markWidth = std::max(markWidth, w);
        }
        qreal y = card.top() + std::floor((card.height() - total) / 2);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            out.marks.push_back({marks[i].first,
                                 QRectF(card.left() + card.width() - markInset - sizes[i].width(), y, sizes[i].width(),
                                        sizes[i].height()),
                                 marks[i].second});
            y += sizes[i].height() + markGap;
        }
        right = card.width() - markInset - int(markWidth) - gap;
    }
    const int width = std::max(0, right - textInset);
    const bool fits = QFontMetricsF(Fonts::deviceName()).horizontalAdvance(row.name) <= width;
    out.shownName = fits ? row.name : breakable(row.name);
    // Name and address stacked with equal space above, between and below.
    const int nameHeight = wrappedHeight(out.shownName, Fonts::deviceName(), width, nameOption());
    const int idHeight = wrappedHeight(row.detail, Fonts::labelValue(), width, oneLine());
    const int space = std::max(0, (card.height() - nameHeight - idHeight) / 3);
    out.name = QRectF(card.left() + textInset, card.top() + space, width, nameHeight);
    out.detail = QRectF(card.left() + textInset, card.top() + space * 2 + nameHeight, width, idHeight);
    return out;
}

int WiFiRowDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<WiFiRowValues>();
    const Layout l = layout(QRect(0, 0, option.rect.width(), WiFiTableViewCell::cellHeight), row);
    const qreal texts = l.name.height() + l.detail.height();
    qreal marks = 0;
    for (const Mark& m : l.marks)
        marks += m.rect.height() + markGap;
    const int card = int(std::ceil(std::max(texts + 3 * 4, marks + 2 * 4)));
    return std::max(WiFiTableViewCell::cellHeight, card + 2 * cardInsetY);
}

std::vector<ui::DrawnText> WiFiRowDelegate::rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<WiFiRowValues>();
    const Layout l = layout(option.rect, row);
    const QRectF room(l.card);
    std::vector<ui::DrawnText> texts{
        {l.shownName, Fonts::deviceName(), Colors::textMain(), l.name, nameOption(), room},
        {row.detail, Fonts::labelValue(), Colors::textGray(), l.detail, oneLine(), room},
    };
    for (const Mark& m : l.marks) {
        const QRectF inner =
            m.rect.marginsRemoved(QMarginsF(markPadding)).adjusted(m.bordered, m.bordered, -m.bordered, -m.bordered);
        texts.push_back({m.text, markFont(), Colors::mainWhite(), inner, markOption(), m.rect});
    }
    return texts;
}

void WiFiRowDelegate::paintBackground(QPainter& p, const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<WiFiRowValues>();
    const Layout l = layout(option.rect, row);
    p.fillRect(option.rect, Colors::mainWhite());
    drawCard(p, l.card, {}, cornerRadius, row.border.isValid() ? row.border : Colors::lightGray(), Colors::mainWhite());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (const Mark& m : l.marks) {
        p.setBrush(m.bordered ? Colors::textMain() : Colors::mainRed());
        p.drawRoundedRect(m.rect, markRadius, markRadius);
    }
}

WiFiTableViewCell::WiFiTableViewCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&WiFiRowDelegate::shared());
    setValues(QVariant::fromValue(row_));
}

void WiFiTableViewCell::configure(const QString& name, const QString& detail, const QColor& borderColor, bool isNew,
                                  const QString& cameraMark) {
    row_ = {name, detail, borderColor, isNew, cameraMark};
    QStringList spoken{name, detail};
    if (isNew) spoken << L10n::wifiNew();
    if (!cameraMark.isEmpty()) spoken << cameraMark;
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    setValues(QVariant::fromValue(row_));
}

void WiFiTableViewCell::prepareForReuse() {
    configure({}, {}, row_.border, false);
}

} // namespace lumivex
