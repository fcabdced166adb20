#pragma once

#include "BaseCoordinator.h"
#include "MainTab.h"
#include "Router.h"

#include <memory>

namespace lumivex {

// Makes the coordinator of each tab.
struct CoordinatorFactory {
    std::shared_ptr<BaseCoordinator> makeCoordinator(MainTab tab, std::shared_ptr<Router> router) const;
};

} // namespace lumivex
