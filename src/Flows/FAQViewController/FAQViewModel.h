#pragma once

#include "FAQViewModelDelegate.h"
#include "FAQViewModelInput.h"

#include <memory>

namespace lumivex {

class FAQViewModel final : public FAQViewModelInput {
  public:
    explicit FAQViewModel(std::weak_ptr<FAQViewModelDelegate> delegate = {}) : delegate(std::move(delegate)) {}

    std::weak_ptr<FAQViewModelDelegate> delegate;
};

} // namespace lumivex
