#include "BluetoothScreenSection.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Scan/RiskOrder.h"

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

namespace {
RiskRank rankOf(const DeviceBLEScannerCellViewModel& row) {
    const Device& device = *row.device;
    return {riskClass(device.verdict ? std::optional(device.verdict->kind) : std::nullopt),
            estimatedDistanceMeters(device.rssi), device.id.toString(QUuid::WithoutBraces)};
}
} // namespace

bool BluetoothScreenSection::isHarmless(const DeviceBLEScannerCellViewModel& row) {
    return rankOf(row).risk == RiskClass::harmless;
}

std::vector<QString> BluetoothScreenSection::keys() const {
    std::vector<QString> keys;
    keys.reserve(devices.size());
    for (const auto& row : devices)
        keys.push_back(row.device->id.toString(QUuid::WithoutBraces));
    return keys;
}

void BluetoothScreenSection::arrange(const std::vector<QString>& shownKeys) {
    std::vector<RiskRank> ranks;
    ranks.reserve(devices.size());
    for (const auto& row : devices)
        ranks.push_back(rankOf(row));
    std::vector<DeviceBLEScannerCellViewModel> arranged;
    arranged.reserve(devices.size());
    for (std::size_t i : placeRows(shownKeys, ranks))
        arranged.push_back(std::move(devices[i]));
    devices = std::move(arranged);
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
