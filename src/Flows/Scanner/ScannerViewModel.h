#pragma once

#include "ScannerViewModelDelegate.h"
#include "ScannerViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class ScannerViewModel : public ScannerViewModelInput {
  public:
    explicit ScannerViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                              std::weak_ptr<ScannerViewModelDelegate> delegate = {})
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    void settingsTapped() override {
        if (auto d = delegate.lock()) d->showSettings();
    }
    void faqTapped() override {
        if (auto d = delegate.lock()) d->showFAQ();
    }

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<ScannerViewModelDelegate> delegate;
};

} // namespace lumivex
