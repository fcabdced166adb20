#pragma once

#include "DeviceVerdict.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace lumivex {

// A position in degrees (WGS84).
struct Location {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const Location&, const Location&) = default;
};

// One Bluetooth device. Shared by reference: every list and screen that holds the same
// object sees a change to it. Equal when id and name are equal; rssi, location and verdict
// do not take part.
class Device {
  public:
    Device(QUuid id, std::optional<QString> name, std::optional<int> rssi = std::nullopt,
           std::optional<Location> location = std::nullopt)
        : id(id), name(std::move(name)), rssi(rssi), location(location) {}

    const QUuid id;
    std::optional<QString> name;
    std::optional<int> rssi;
    std::optional<Location> location;
    // What its advertisements say it is; absent for a device not heard since the last
    // restart of a scan. Shared: one verdict serves every list until the advertisement changes.
    std::shared_ptr<const DeviceVerdict> verdict;

    friend bool operator==(const Device& a, const Device& b) { return a.id == b.id && a.name == b.name; }
};

using DevicePtr = std::shared_ptr<Device>;

// A device with its tracked mark (the user's own device).
struct DeviceTrackedModel {
    DevicePtr device;
    bool isTracked = false;
};

} // namespace lumivex
