#pragma once

#include "WiFiScannerViewModelDelegate.h"

#include "Platform/Core/Subject.h"
#include "Platform/UI/SceneViewLifecycleEvents.h"

#include <memory>

namespace lumivex {

// The Wi-Fi scan screen's view model: the way back to the coordinator, nothing more.
class WiFiScannerViewModel : public SceneViewLifecycleEvents {
  public:
    explicit WiFiScannerViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                                  std::weak_ptr<WiFiScannerViewModelDelegate> delegate = {})
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<WiFiScannerViewModelDelegate> delegate;
};

} // namespace lumivex
