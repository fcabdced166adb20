#include "StartViewModel.h"

namespace lumivex {

StartViewModel::StartViewModel(std::weak_ptr<StartViewModelDelegate> delegate,
                               FirebaseManagerConfigLoadable& configLoader)
    : delegate(std::move(delegate)), configLoader_(&configLoader) {}

void StartViewModel::viewDidLoad() {
    std::weak_ptr<StartViewModel> weakSelf = shared_from_this();
    // The start screen gives way whatever the outcome: the rating style is stored either way.
    configLoader_->fetchConfig([weakSelf](const Status&) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto d = self->delegate.lock()) d->startViewModelDidFinish();
    });
}

} // namespace lumivex
