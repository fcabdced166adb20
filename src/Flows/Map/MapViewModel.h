#pragma once

#include "MapViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class MapViewModel : public MapViewModelInput {
  public:
    MapViewModel() = default;
};

} // namespace lumivex
