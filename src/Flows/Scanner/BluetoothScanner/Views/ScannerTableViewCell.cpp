#include "ScannerTableViewCell.h"

#include "Flows/Scanner/BluetoothScanner/DeviceKindWords.h"
#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Preferences/DistanceTypeReadManager.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
constexpr qreal cardMargin = 16;
constexpr qreal cardVerticalMargin = 8;
constexpr qreal textInset = 28;
constexpr qreal badgeSide = 56;
constexpr qreal badgeInset = 12;
constexpr qreal lineGap = 2;
constexpr int measuredRowsKept = 1024;

const QFont& idFont() {
    static const QFont font = Fonts::regular(10);
    return font;
}

const QFont& kindFont() {
    static const QFont font = Fonts::semibold(11);
    return font;
}

QTextOption wrapping() {
    // Identifiers have no spaces: they break after a hyphen, or anywhere, rather than be cut.
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QString idLine(const Device& device) {
    return QStringLiteral("UUID: ") + device.id.toString(QUuid::WithoutBraces).toUpper();
}

QRectF cardRect(const QRectF& row) {
    return row.adjusted(cardMargin, cardVerticalMargin, -cardMargin, -cardVerticalMargin);
}

QRectF badgeRect(const QRectF& row) {
    const QRectF card = cardRect(row);
    const qreal side = std::min(badgeSide, card.height() - 8);
    return {card.right() - badgeInset - side, card.center().y() - side / 2, side, side};
}

QRectF textRect(const QRectF& row) {
    const QRectF card = cardRect(row);
    return QRectF(card.left() + textInset, card.top() + 4, badgeRect(row).left() - 8 - (card.left() + textInset),
                  card.height() - 8);
}
} // namespace

const ScannerRowDelegate& ScannerRowDelegate::shared() {
    static const auto* delegate = new ScannerRowDelegate();
    return *delegate;
}

ScannerRowDelegate::TextHeights ScannerRowDelegate::textHeights(const QString& name, const QString& id,
                                                                const QString& kind, qreal width) {
    const QTextOption option = wrapping();
    const auto height = [&](const QFont& font, const QString& text) {
        return ui::DrawnText::neededSize(text, font, option, width).height();
    };
    return {height(Fonts::deviceName(), name.isEmpty() ? QStringLiteral(" ") : name), height(idFont(), id),
            kind.isEmpty() ? 0 : height(kindFont(), kind)};
}

qreal ScannerRowDelegate::TextHeights::total() const {
    return name + lineGap + id + (kind > 0 ? lineGap + kind : 0);
}

ScannerRowDelegate::TextHeights ScannerRowDelegate::measured(const ScannerRowValues& row, qreal width) const {
    const QString key = row.name + QChar(0x1F) + row.id + QChar(0x1F) + row.kind + QChar(0x1F) + QString::number(width);
    if (const auto found = heights_.constFind(key); found != heights_.cend()) return *found;
    if (heights_.size() >= measuredRowsKept) heights_.clear();
    return *heights_.insert(key, textHeights(row.name, row.id, row.kind, width));
}

int ScannerRowDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    const auto row = values.value<ScannerRowValues>();
    const QRectF card =
        QRectF(0, 0, option.rect.width(), ScannerTableViewCell::rowHeight).adjusted(cardMargin, 0, -cardMargin, 0);
    const qreal textWidth = card.width() - textInset - badgeInset - badgeSide - 8;
    const qreal text = textHeights(row.name, row.id, row.kind, textWidth).total();
    return std::max(ScannerTableViewCell::rowHeight, int(std::ceil(text)) + 8 + 2 * int(cardVerticalMargin));
}

std::vector<ui::DrawnText> ScannerRowDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                        const QVariant& values) const {
    return rowTexts(option.rect, values.value<ScannerRowValues>());
}

std::vector<ui::DrawnText> ScannerRowDelegate::rowTexts(const QRect& rect, const ScannerRowValues& row) const {
    // The name over the identifier over the kind, the lines centred in the card's height; all wrap.
    const QRectF area = textRect(rect);
    const QTextOption option = wrapping();
    const TextHeights heights = measured(row, area.width());
    const qreal total = heights.total();
    qreal top = area.top() + std::max<qreal>(0, (area.height() - total) / 2);
    std::vector<ui::DrawnText> texts;
    const auto line = [&](const QString& text, const QFont& font, const QColor& color, qreal height) {
        texts.push_back({text, font, color, QRectF(area.left(), top, area.width(), height), option, area});
        top += height + lineGap;
    };
    line(row.name, Fonts::deviceName(), Colors::textMain(), heights.name);
    line(row.id, idFont(), Colors::textGray(), heights.id);
    if (!row.kind.isEmpty()) line(row.kind, kindFont(), row.main, heights.kind);
    const QRectF badge = badgeRect(rect);
    QTextOption oneLine(Qt::AlignCenter);
    oneLine.setWrapMode(QTextOption::NoWrap);
    texts.push_back({row.distance, Fonts::deviceDistance(), row.main, badge.adjusted(2, 0, -2, 0), oneLine, badge});
    return texts;
}

void ScannerRowDelegate::paintBackground(QPainter& p, const QStyleOptionViewItem& option,
                                         const QVariant& values) const {
    const auto row = values.value<ScannerRowValues>();
    p.fillRect(option.rect, Colors::mainWhite());
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF card = cardRect(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal cardRadius = std::min<qreal>(ScannerTableViewCell::cardCornerRadius, card.height() / 2);
    p.setPen(QPen(row.light, 1));
    p.setBrush(Colors::mainWhite());
    p.drawRoundedRect(card, cardRadius, cardRadius);
    const QRectF badge = badgeRect(option.rect);
    const qreal badgeRadius = std::min<qreal>(ScannerTableViewCell::badgeCornerRadius, badge.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(row.light);
    p.drawRoundedRect(badge, badgeRadius, badgeRadius);
}

ScannerTableViewCell::ScannerTableViewCell(const DistanceTypeReadManager* unit, QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent), unit_(unit), mString(L10n::scannerMeter()),
      ftString(L10n::scannerFeet()) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&ScannerRowDelegate::shared());
    style(Colors::lightRed(), Colors::mainRed());
}

QSize ScannerTableViewCell::sizeHint() const {
    return {320, 96};
}

void ScannerTableViewCell::style(const QColor& light, const QColor& main) {
    if (row_.light == light && row_.main == main) return;
    row_.light = light;
    row_.main = main;
    setValues(QVariant::fromValue(row_));
}

std::optional<QString> ScannerTableViewCell::distanceText(std::optional<int> rssi, std::optional<DistanceType> unit,
                                                          const QString& mString, const QString& ftString) {
    // Not heard, or heard at a strength that means nothing (127 is "not available").
    const std::optional<double> meters = estimatedDistanceMeters(rssi);
    if (!meters) return QStringLiteral("-");
    if (!unit) return std::nullopt;
    const bool feet = *unit == DistanceType::feet;
    // No decimals ("%.0f"), the unit straight after the figure: "3m", "10ft".
    const double shown = feet ? *meters * feetPerMeter : *meters;
    return QString::asprintf("%.0f", shown) + (feet ? ftString : mString);
}

void ScannerTableViewCell::setDeviceViewModel(const DeviceBLEScannerCellViewModel& viewModel) {
    deviceViewModel_ = viewModel;
    const Device& device = *viewModel.device;
    const auto unit = unit_ ? unit_->readDistanceType() : std::optional(DistanceType::meter);
    ScannerRowValues row = row_;
    row.name = device.name.value_or(QString());
    row.distance = distanceText(device.rssi, unit, mString, ftString).value_or(row_.distance);
    row.id = idLine(device);
    row.kind = DeviceKindWords::shownKind(device);
    if (row == row_) return;
    row_ = row;
    QStringList spoken{row_.id, row_.distance};
    if (!row_.kind.isEmpty()) spoken.prepend(row_.kind);
    if (!row_.name.isEmpty()) spoken.prepend(row_.name);
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    setValues(QVariant::fromValue(row_));
}

int ScannerTableViewCell::heightFor(const Device& device, int width) {
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, rowHeight);
    return ScannerRowDelegate::shared().heightFor(
        option, QVariant::fromValue(ScannerRowValues{
                    device.name.value_or(QString()), idLine(device), {}, DeviceKindWords::shownKind(device), {}, {}}));
}

} // namespace lumivex
