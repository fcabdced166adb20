#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// One host of a Wi-Fi scan as the list shows it. `mask` and `brand` are kept but neither
// shown nor stored. Once listed, `isLocalDevice` and `isTracked` are always present.
struct WiFiData {
    QString name; // the host name, or the fallback its group gives
    std::optional<QString> ip;
    std::optional<QString> mac;
    std::optional<QString> mask;
    std::optional<QString> brand;
    std::optional<bool> isLocalDevice;
    std::optional<bool> isTracked; // listed under the user's own devices

    friend bool operator==(const WiFiData&, const WiFiData&) = default;
};

} // namespace lumivex
