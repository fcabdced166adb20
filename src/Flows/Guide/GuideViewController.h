#pragma once

#include "GuideViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "UI/Screens/SceneViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the guide tab.
class GuideViewController : public SceneViewController {
    Q_OBJECT
  public:
    explicit GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel);

    std::shared_ptr<GuideViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
