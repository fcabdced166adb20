#pragma once

#include "HistoryViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "UI/Screens/SceneViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the history tab.
class HistoryViewController : public SceneViewController {
    Q_OBJECT
  public:
    explicit HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel);

    std::shared_ptr<HistoryViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
