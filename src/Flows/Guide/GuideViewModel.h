#pragma once

#include "GuideViewModelDelegate.h"
#include "GuideViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class GuideViewModel : public GuideViewModelInput {
  public:
    explicit GuideViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                            std::weak_ptr<GuideViewModelDelegate> delegate = {})
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    void settingsTapped() override {
        if (auto d = delegate.lock()) d->showSettings();
    }

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<GuideViewModelDelegate> delegate;
};

} // namespace lumivex
