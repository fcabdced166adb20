#pragma once

namespace lumivex {

// What a screen tells its view model about its view. Only the first two are ever sent.
class SceneViewLifecycleEvents {
  public:
    virtual ~SceneViewLifecycleEvents() = default;
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
};

} // namespace lumivex
