#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// A screen of the app: the app's background, and its view-loaded and will-appear events
// passed on to its view model.
class SceneViewController : public ui::ViewController {
    Q_OBJECT
  public:
    explicit SceneViewController(std::shared_ptr<SceneViewLifecycleEvents> lifecycle);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    std::shared_ptr<SceneViewLifecycleEvents> lifecycle_;
};

} // namespace lumivex
