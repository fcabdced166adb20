#pragma once

#include "BaseCoordinator.h"
#include "MainTab.h"
#include "Router.h"

#include <memory>

namespace lumivex {

class AppServices;

// Makes the coordinator of each tab, on the composition root's services.
struct CoordinatorFactory {
    AppServices* services = nullptr;
    std::shared_ptr<BaseCoordinator> makeCoordinator(MainTab tab, std::shared_ptr<Router> router) const;
};

} // namespace lumivex
