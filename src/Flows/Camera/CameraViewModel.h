#pragma once

#include "CameraViewModelDelegate.h"
#include "CameraViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class CameraViewModel : public CameraViewModelInput {
  public:
    explicit CameraViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                             std::weak_ptr<CameraViewModelDelegate> delegate = {})
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<CameraViewModelDelegate> delegate;
};

} // namespace lumivex
