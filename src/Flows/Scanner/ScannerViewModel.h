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

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<ScannerViewModelDelegate> delegate;
};

} // namespace lumivex
