#include "ScannerTableViewCell.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Preferences/DistanceTypeReadManager.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

#include <algorithm>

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
    if (name == name_ && id == id_ && distance == distance_) return;
    if (name != name_ || id != id_) measuredWidth_ = -1;
    name_ = name;
    id_ = id;
    distance_ = distance;
    QStringList spoken{id_, distance_};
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
    p.setPen(main_);
    p.setFont(Fonts::deviceDistance());
    p.drawText(badge.adjusted(2, 0, -2, 0), Qt::AlignCenter, distance_);

    // The name over the identifier, the pair centred in the card's height; both wrap.
    const QRectF area = textRect();
    const QTextOption option = wrapping();
    if (measuredWidth_ != area.width()) {
        measuredWidth_ = area.width();
        nameHeight_ = wrappedHeight(Fonts::deviceName(), name_.isEmpty() ? QStringLiteral(" ") : name_, area.width());
        idHeight_ = wrappedHeight(idFont(), id_, area.width());
    }
    const qreal total = nameHeight_ + lineGap + idHeight_;
    const qreal top = area.top() + std::max<qreal>(0, (area.height() - total) / 2);
    p.setPen(Colors::textMain());
    p.setFont(Fonts::deviceName());
    p.drawText(QRectF(area.left(), top, area.width(), nameHeight_), name_, option);
    p.setPen(Colors::textGray());
    p.setFont(idFont());
    p.drawText(QRectF(area.left(), top + nameHeight_ + lineGap, area.width(), idHeight_), id_, option);
}

qreal ScannerTableViewCell::wrappedHeight(const QFont& font, const QString& text, qreal width) {
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return std::ceil(height);
}

} // namespace lumivex
