#pragma once

#include "MapCoordinate.h"

#include <QString>

#include <memory>
#include <optional>

namespace lumivex {

// Something placed on the map at a point. Its coordinate must not change while it is on a
// map: the map indexes it where it was added.
class MapAnnotation {
  public:
    virtual ~MapAnnotation() = default;
    virtual MapCoordinate coordinate() const = 0;
    virtual std::optional<QString> title() const { return std::nullopt; }
    virtual std::optional<QString> subtitle() const { return std::nullopt; }
};

using MapAnnotationPtr = std::shared_ptr<MapAnnotation>;

} // namespace lumivex
