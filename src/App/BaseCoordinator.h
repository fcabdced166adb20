#pragma once

#include "Coordinatable.h"

#include <memory>
#include <vector>

namespace lumivex {

// A coordinator with child coordinators, held strongly, in the order they were added.
class BaseCoordinator : public Coordinatable, public std::enable_shared_from_this<BaseCoordinator> {
  public:
    void start() override {}

    void addChild(const std::shared_ptr<Coordinatable>& coordinator);
    void removeChild(const Coordinatable* coordinator);

    std::vector<std::shared_ptr<Coordinatable>> children;

  protected:
    template <typename T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
};

} // namespace lumivex
