#pragma once

#include "DeviceBLEScannerCellViewModel.h"

#include "UI/Controls/ResultGroup.h"

#include <QColor>
#include <QString>

#include <vector>

namespace lumivex {

// One section of the Bluetooth result list: the user's own devices ("Favorite devices", in
// blue) or every other device ("Suspicious devices:", in red), with its rows in order.
struct BluetoothScreenSection {
    enum class Kind { myDevices, otherDevices };

    Kind kind = Kind::otherDevices;
    std::vector<DeviceBLEScannerCellViewModel> devices;

    static BluetoothScreenSection myDevices(std::vector<DeviceBLEScannerCellViewModel> devices = {}) {
        return {Kind::myDevices, std::move(devices)};
    }
    static BluetoothScreenSection otherDevices(std::vector<DeviceBLEScannerCellViewModel> devices = {}) {
        return {Kind::otherDevices, std::move(devices)};
    }

    ResultGroup group() const;
    QString headerText() const;
    QColor headerColor() const;
    QColor lightColor() const; // the card's border and the distance badge
    QColor mainColor() const;  // the distance text

    // Whether a row's device is of a kind known to be harmless: drawn in neutral colours,
    // not the section's alert colour.
    static bool isHarmless(const DeviceBLEScannerCellViewModel& row);
    // The rows' identifiers in their order.
    std::vector<QString> keys() const;
    // Puts the rows in risk-first order (trackers, possible cameras, unknown, harmless; near
    // first), keeping the rows of `shownKeys` in their shown order and placing newcomers by
    // the rule; with nothing shown, the full order.
    void arrange(const std::vector<QString>& shownKeys = {});

    // The sections for one device list: the user's own devices first when there are any,
    // then the others, each keeping the list's order.
    static std::vector<BluetoothScreenSection> split(const std::vector<DeviceBLEScannerCellViewModel>& rows);
};

} // namespace lumivex
