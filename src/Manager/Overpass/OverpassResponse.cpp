#include "OverpassResponse.h"

namespace lumivex {

std::vector<Camera> OverpassResponse::cameras() const {
    std::vector<Camera> result;
    for (const auto& element : elements) {
        if (!element.tags) continue;
        Camera camera{element.id, element.lat, element.lon, std::nullopt};
        if (const auto description = element.tags->value("description")) camera.description = std::string(*description);
        result.push_back(std::move(camera));
    }
    return result;
}

} // namespace lumivex
