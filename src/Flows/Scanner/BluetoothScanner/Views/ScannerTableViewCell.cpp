#include "ScannerTableViewCell.h"

#include "RoundedView.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Preferences/DistanceTypeReadManager.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lumivex {

namespace {
constexpr int cardMargin = 16;
constexpr int cardVerticalMargin = 8;
constexpr int textInset = 28;
constexpr int badgeSide = 56;

QLabel* makeLabel(const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // The screen's background rule would paint over the card: the labels draw only text.
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}
} // namespace

ScannerTableViewCell::ScannerTableViewCell(const DistanceTypeReadManager* unit, QWidget* parent)
    : ui::TableViewCell(reuseIdentifier, parent), unit_(unit), mString(L10n::scannerMeter()),
      ftString(L10n::scannerFeet()) {
    setAttribute(Qt::WA_StyledBackground, true);
    backView_ = new RoundedView(this);
    backView_->setCornerRadius(40);
    viewDistance_ = new RoundedView(backView_);
    viewDistance_->setCornerRadius(28);
    viewDistance_->setFixedSize(badgeSide, badgeSide);

    deviceLabel_ = makeLabel(Fonts::deviceName(), Colors::textMain(), backView_);
    idLabel_ = makeLabel(Fonts::regular(10), Colors::textGray(), backView_);
    distanceLabel_ = makeLabel(Fonts::deviceDistance(), Colors::textMain(), viewDistance_);
    distanceLabel_->setWordWrap(false);
    distanceLabel_->setAlignment(Qt::AlignCenter);
    auto* badge = new QVBoxLayout(viewDistance_);
    badge->setContentsMargins(2, 0, 2, 0);
    badge->addWidget(distanceLabel_);

    auto* stackView = new QVBoxLayout;
    stackView->setSpacing(2);
    stackView->addStretch(1);
    stackView->addWidget(deviceLabel_);
    stackView->addWidget(idLabel_);
    stackView->addStretch(1);

    auto* card = new QHBoxLayout(backView_);
    card->setContentsMargins(textInset, 4, 12, 4);
    card->setSpacing(8);
    card->addLayout(stackView, 1);
    card->addWidget(viewDistance_, 0, Qt::AlignVCenter);

    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(cardMargin, cardVerticalMargin, cardMargin, cardVerticalMargin);
    row->addWidget(backView_);

    style(Colors::lightRed(), Colors::mainRed());
}

void ScannerTableViewCell::style(const QColor& light, const QColor& main) {
    backView_->setFillColor(Colors::mainWhite());
    backView_->setBorder(light, 1);
    viewDistance_->setFillColor(light);
    if (mainColor_ == main) return;
    mainColor_ = main;
    distanceLabel_->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(main.name()));
}

std::optional<QString> ScannerTableViewCell::distanceText(std::optional<int> rssi, std::optional<DistanceType> unit,
                                                          const QString& mString, const QString& ftString) {
    if (!rssi) return QStringLiteral("-");
    if (!unit) return std::nullopt;
    const double meters = estimatedDistanceMeters(*rssi);
    const bool feet = *unit == DistanceType::feet;
    // No decimals ("%.0f"), the unit straight after the figure: "3m", "10ft".
    const double shown = feet ? meters * feetPerMeter : meters;
    return QString::asprintf("%.0f", shown) + (feet ? ftString : mString);
}

void ScannerTableViewCell::setDeviceViewModel(const DeviceBLEScannerCellViewModel& row) {
    deviceViewModel_ = row;
    const Device& device = *row.device;
    const QString name = device.name.value_or(QString());
    if (deviceLabel_->text() != name) deviceLabel_->setText(name);
    const auto unit = unit_ ? unit_->readDistanceType() : std::optional(DistanceType::meter);
    if (const auto text = distanceText(device.rssi, unit, mString, ftString); text && distanceLabel_->text() != *text)
        distanceLabel_->setText(*text);
    const QString id = QStringLiteral("UUID: ") + device.id.toString(QUuid::WithoutBraces).toUpper();
    if (idLabel_->text() != id) idLabel_->setText(id);
    QStringList spoken{id, distanceLabel_->text()};
    if (!name.isEmpty()) spoken.prepend(name);
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

} // namespace lumivex
