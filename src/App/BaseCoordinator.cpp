#include "BaseCoordinator.h"

#include <algorithm>

namespace lumivex {

void BaseCoordinator::addChild(const std::shared_ptr<Coordinatable>& coordinator) {
    if (!coordinator) return;
    if (std::find(children.begin(), children.end(), coordinator) != children.end()) return;
    children.push_back(coordinator);
}

void BaseCoordinator::removeChild(const Coordinatable* coordinator) {
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == coordinator; });
    if (it != children.end()) children.erase(it);
}

} // namespace lumivex
