#include "BluetoothScreenSection.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

QString BluetoothScreenSection::headerText() const {
    return kind == Kind::myDevices ? L10n::scannerFavorite() : L10n::scannerSuspicious();
}

QColor BluetoothScreenSection::headerColor() const {
    return mainColor();
}

QColor BluetoothScreenSection::lightColor() const {
    return kind == Kind::myDevices ? Colors::lightBlue() : Colors::lightRed();
}

QColor BluetoothScreenSection::mainColor() const {
    return kind == Kind::myDevices ? Colors::mainBlue() : Colors::mainRed();
}

std::vector<BluetoothScreenSection>
BluetoothScreenSection::split(const std::vector<DeviceBLEScannerCellViewModel>& rows) {
    auto my = myDevices();
    auto other = otherDevices();
    for (const auto& row : rows)
        (row.isTracking ? my : other).devices.push_back(row);
    if (my.devices.empty()) return {std::move(other)};
    return {std::move(my), std::move(other)};
}

} // namespace lumivex
