#include "BluetoothScreenSection.h"

namespace lumivex {

ResultGroup BluetoothScreenSection::group() const {
    return kind == Kind::myDevices ? ResultGroup::favorite : ResultGroup::suspicious;
}

QString BluetoothScreenSection::headerText() const {
    return resultGroupStyle(group()).headerText;
}

QColor BluetoothScreenSection::headerColor() const {
    return resultGroupStyle(group()).headerColor;
}

QColor BluetoothScreenSection::lightColor() const {
    return resultGroupStyle(group()).rowBorderColor;
}

QColor BluetoothScreenSection::mainColor() const {
    return headerColor();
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
