#pragma once

#include "HistoryViewModelDelegate.h"
#include "HistoryViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class HistoryViewModel : public HistoryViewModelInput {
  public:
    explicit HistoryViewModel(std::shared_ptr<PassthroughSubject<bool>> viewStateSubject,
                              std::weak_ptr<HistoryViewModelDelegate> delegate = {})
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    std::shared_ptr<PassthroughSubject<bool>> viewStateSubject;
    std::weak_ptr<HistoryViewModelDelegate> delegate;
};

} // namespace lumivex
