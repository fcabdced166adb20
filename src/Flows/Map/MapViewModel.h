#pragma once

#include "MapViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class MapViewModel : public MapViewModelInput {
  public:
    explicit MapViewModel(
        std::shared_ptr<PassthroughSubject<bool>> viewStateSubject = std::make_shared<PassthroughSubject<bool>>())
        : viewStateSubject(std::move(viewStateSubject)) {}

    // Part of the common screen pattern; nothing on the map sends or listens to it.
    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
};

} // namespace lumivex
