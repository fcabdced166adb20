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
} // namespace

ScannerTableViewCell::ScannerTableViewCell(const DistanceTypeReadManager* unit, QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent), unit_(unit), mString(L10n::scannerMeter()),
      ftString(L10n::scannerFeet()) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    style(Colors::lightRed(), Colors::mainRed());
}

QSize ScannerTableViewCell::sizeHint() const {
    return {320, 96};
}

void ScannerTableViewCell::style(const QColor& light, const QColor& main) {
    if (light_ == light && main_ == main) return;
    light_ = light;
    main_ = main;
    update();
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

void ScannerTableViewCell::setDeviceViewModel(const DeviceBLEScannerCellViewModel& row) {
    deviceViewModel_ = row;
    const Device& device = *row.device;
    const QString name = device.name.value_or(QString());
    const auto unit = unit_ ? unit_->readDistanceType() : std::optional(DistanceType::meter);
    const QString distance = distanceText(device.rssi, unit, mString, ftString).value_or(distance_);
    const QString id = QStringLiteral("UUID: ") + device.id.toString(QUuid::WithoutBraces).toUpper();
    const QString kind = DeviceKindWords::shownKind(device);
    if (name == name_ && id == id_ && distance == distance_ && kind == kind_) return;
    if (name != name_ || id != id_ || kind != kind_) measuredWidth_ = -1;
    name_ = name;
    id_ = id;
    distance_ = distance;
    kind_ = kind;
    QStringList spoken{id_, distance_};
    if (!kind_.isEmpty()) spoken.prepend(kind_);
    if (!name_.isEmpty()) spoken.prepend(name_);
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    update();
}

QRectF ScannerTableViewCell::cardRect() const {
    return QRectF(rect()).adjusted(cardMargin, cardVerticalMargin, -cardMargin, -cardVerticalMargin);
}

QRectF ScannerTableViewCell::badgeRect() const {
    const QRectF card = cardRect();
    const qreal side = std::min(badgeSide, card.height() - 8);
    return {card.right() - badgeInset - side, card.center().y() - side / 2, side, side};
}

QRectF ScannerTableViewCell::textRect() const {
    const QRectF card = cardRect();
    return QRectF(card.left() + textInset, card.top() + 4, badgeRect().left() - 8 - (card.left() + textInset),
                  card.height() - 8);
}

ScannerTableViewCell::TextHeights ScannerTableViewCell::textHeights(const QString& name, const QString& id,
                                                                    const QString& kind, qreal width) {
    const QTextOption option = wrapping();
    const auto height = [&](const QFont& font, const QString& text) {
        return ui::DrawnText::neededSize(text, font, option, width).height();
    };
    return {height(Fonts::deviceName(), name.isEmpty() ? QStringLiteral(" ") : name), height(idFont(), id),
            kind.isEmpty() ? 0 : height(kindFont(), kind)};
}

qreal ScannerTableViewCell::TextHeights::total() const {
    return name + lineGap + id + (kind > 0 ? lineGap + kind : 0);
}

int ScannerTableViewCell::heightFor(const Device& device, int width) {
    const QRectF card = QRectF(0, 0, width, rowHeight).adjusted(cardMargin, 0, -cardMargin, 0);
    const qreal textWidth = card.width() - textInset - badgeInset - badgeSide - 8;
    const qreal text = textHeights(device.name.value_or(QString()),
                                   QStringLiteral("UUID: ") + device.id.toString(QUuid::WithoutBraces).toUpper(),
                                   DeviceKindWords::shownKind(device), textWidth)
                           .total();
    return std::max(rowHeight, int(std::ceil(text)) + 8 + 2 * int(cardVerticalMargin));
}

std::vector<ui::DrawnText> ScannerTableViewCell::drawnTexts() const {
    // The name over the identifier over the kind, the lines centred in the card's height; all wrap.
    const QRectF area = textRect();
    const QTextOption option = wrapping();
    if (measuredWidth_ != area.width()) {
        measuredWidth_ = area.width();
        heights_ = textHeights(name_, id_, kind_, area.width());
    }
    const qreal total = heights_.total();
    qreal top = area.top() + std::max<qreal>(0, (area.height() - total) / 2);
    std::vector<ui::DrawnText> texts;
    const auto line = [&](const QString& text, const QFont& font, const QColor& color, qreal height) {
        texts.push_back({text, font, color, QRectF(area.left(), top, area.width(), height), option, area});
        top += height + lineGap;
    };
    line(name_, Fonts::deviceName(), Colors::textMain(), heights_.name);
    line(id_, idFont(), Colors::textGray(), heights_.id);
    if (!kind_.isEmpty()) line(kind_, kindFont(), main_, heights_.kind);

    const QRectF badge = badgeRect();
    QTextOption oneLine(Qt::AlignCenter);
    oneLine.setWrapMode(QTextOption::NoWrap);
    texts.push_back({distance_, Fonts::deviceDistance(), main_, badge.adjusted(2, 0, -2, 0), oneLine, badge});
    return texts;
}

void ScannerTableViewCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colors::mainWhite());
    p.setRenderHint(QPainter::Antialiasing, true);

    const QRectF card = cardRect().adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal cardRadius = std::min<qreal>(cardCornerRadius, card.height() / 2);
    p.setPen(QPen(light_, 1));
    p.setBrush(Colors::mainWhite());
    p.drawRoundedRect(card, cardRadius, cardRadius);

    const QRectF badge = badgeRect();
    const qreal badgeRadius = std::min<qreal>(badgeCornerRadius, badge.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(light_);
    p.drawRoundedRect(badge, badgeRadius, badgeRadius);

    for (const ui::DrawnText& text : drawnTexts())
        text.draw(p);
}

} // namespace lumivex
