#include "CoordinatorFactory.h"

#include "TabCoordinators.h"

namespace lumivex {

std::shared_ptr<BaseCoordinator> CoordinatorFactory::makeCoordinator(MainTab tab,
                                                                     std::shared_ptr<Router> router) const {
    switch (tab) {
    case MainTab::scan:
        return std::make_shared<ScannerCoordinator>(std::move(router), *services);
    case MainTab::camera:
        return std::make_shared<CameraCoordinator>(std::move(router), *services);
    case MainTab::history:
        return std::make_shared<HistoryCoordinator>(std::move(router), *services);
    case MainTab::guide:
        return std::make_shared<GuideCoordinator>(std::move(router), *services);
    case MainTab::map:
        return std::make_shared<MapCoordinator>(std::move(router), *services);
    }
    return nullptr;
}

} // namespace lumivex
