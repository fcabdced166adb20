#pragma once

#include "StartViewModelInput.h"

#include "Platform/UI/AnimationView.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>
#include <memory>

namespace lumivex {

// Shown at every launch while the remote configuration is fetched.
class StartViewController final : public SceneViewController {
    Q_OBJECT
  public:
    explicit StartViewController(std::shared_ptr<StartViewModelInput> viewModel);
    ~StartViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

    std::shared_ptr<StartViewModelInput> viewModel;
    QPointer<ui::AnimationView> animationView;
};

} // namespace lumivex
