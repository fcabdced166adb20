#pragma once

#include "Flows/Scanner/BluetoothScanner/DeviceBLEScannerCellViewModel.h"
#include "Manager/Preferences/DistanceType.h"
#include "Platform/UI/TableViewCell.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

namespace lumivex {

class DistanceTypeReadManager;
class RoundedView;

// One row of the Bluetooth result list: a card with the device's name and identifier, and a
// round badge with its estimated distance in the unit the user chose.
class ScannerTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("ScannerTableViewCell");

    // `unit` is read each time a row is set, so a unit chosen in the settings shows at the
    // next reload.
    explicit ScannerTableViewCell(const DistanceTypeReadManager* unit, QWidget* parent = nullptr);

    // The section's colours: the card's border and the badge take the light one, the
    // distance text the main one.
    void style(const QColor& light, const QColor& main);
    void setDeviceViewModel(const DeviceBLEScannerCellViewModel& row);
    const std::optional<DeviceBLEScannerCellViewModel>& deviceViewModel() const { return deviceViewModel_; }

    QLabel* deviceLabel() const { return deviceLabel_; }
    QLabel* idLabel() const { return idLabel_; }
    QLabel* distanceLabel() const { return distanceLabel_; }
    RoundedView* backView() const { return backView_; }
    RoundedView* viewDistance() const { return viewDistance_; }

    // The distance text for a signal strength in dBm: "3m", "10ft", "-" when there is no
    // reading; nothing for a unit the app does not know (the text stays as it was).
    static std::optional<QString> distanceText(std::optional<int> rssi, std::optional<DistanceType> unit,
                                               const QString& mString, const QString& ftString);

  private:
    const DistanceTypeReadManager* unit_;
    const QString mString;
    const QString ftString;
    RoundedView* backView_;
    RoundedView* viewDistance_;
    QLabel* deviceLabel_;
    QLabel* idLabel_;
    QLabel* distanceLabel_;
    QColor mainColor_;
    std::optional<DeviceBLEScannerCellViewModel> deviceViewModel_;
};

} // namespace lumivex
