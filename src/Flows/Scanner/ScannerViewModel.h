#pragma once

#include "ScannerViewModelDelegate.h"
#include "ScannerViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class Preferences;

// The scanner home screen's view model: hands every transition to the coordinator and reads
// the launch counter and the remote rating style for the rating prompt.
class ScannerViewModel : public ScannerViewModelInput {
  public:
    ScannerViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                     std::weak_ptr<ScannerViewModelDelegate> delegate, const Preferences& preferences)
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)), preferences_(preferences) {}

    void showBluetoothScanner() override;
    void showWiFiScanner() override;
    void showSettings() override;
    void showFAQ() override;
    RatingPrompt ratingPrompt() const override;

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<ScannerViewModelDelegate> delegate;

  private:
    const Preferences& preferences_;
};

} // namespace lumivex
