#pragma once

#include "BluetoothScannerViewModelDelegate.h"
#include "BluetoothScannerViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

// The Bluetooth scan screen's view model: passes the back button to the coordinator. Its
// state subject is part of the screens' common shape; this screen sends nothing on it.
class BluetoothScannerViewModel : public BluetoothScannerViewModelInput {
  public:
    BluetoothScannerViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                              std::weak_ptr<BluetoothScannerViewModelDelegate> delegate)
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    void goBack() override {
        if (auto d = delegate.lock()) d->goBack();
    }

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<BluetoothScannerViewModelDelegate> delegate;
};

} // namespace lumivex
