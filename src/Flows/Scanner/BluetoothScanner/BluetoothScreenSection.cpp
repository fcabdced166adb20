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
    other.devices.reserve(rows.size());
    for (const auto& row : rows)
        (row.isTracking ? my : other).devices.push_back(row);
    // Moved, not copied through an initializer list: a busy room sends a list a millisecond.
    std::vector<BluetoothScreenSection> sections;
    sections.reserve(2);
    if (!my.devices.empty()) sections.push_back(std::move(my));
    sections.push_back(std::move(other));
    return sections;
}

} // namespace lumivex
