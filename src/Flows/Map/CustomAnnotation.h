#pragma once

#include "Platform/Map/MapAnnotation.h"

#include <QUuid>

#include <cstdint>
#include <optional>

namespace lumivex {

// A pin of the map: a public camera or one of the user's own devices (isMyAnnotation).
// Everything but the distance is fixed when it is made.
class CustomAnnotation final : public MapAnnotation {
  public:
    CustomAnnotation(MapCoordinate coordinate, std::optional<QString> title, std::optional<QString> subtitle,
                     std::int64_t cameraID, bool isMyAnnotation)
        : cameraID(cameraID), isMyAnnotation(isMyAnnotation), coordinate_(coordinate), title_(std::move(title)),
          subtitle_(std::move(subtitle)) {}

    MapCoordinate coordinate() const override { return coordinate_; }
    std::optional<QString> title() const override { return title_; }
    std::optional<QString> subtitle() const override { return subtitle_; }

    const std::int64_t cameraID; // -1 for a device
    // Metres from the user, once the pin has been selected.
    std::optional<double> distance;
    const bool isMyAnnotation;
    // One of the user's own devices: which, and its signal strength in dBm as last heard
    // (none while it is out of range).
    std::optional<QUuid> deviceId;
    std::optional<int> signalStrength;

  private:
    const MapCoordinate coordinate_;
    const std::optional<QString> title_;
    const std::optional<QString> subtitle_;
};

} // namespace lumivex
