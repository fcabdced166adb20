#include "DeviceList.h"

namespace lumivex {

DeviceList::DeviceList(const std::vector<DeviceTrackedModel>& models) {
    for (const auto& model : models) {
        auto& block = model.isTracked ? tracked_ : untracked_;
        auto& index = model.isTracked ? trackedIndex_ : untrackedIndex_;
        if (!index.contains(model.device->id)) index.insert(model.device->id, block.size());
        block.push_back(model);
    }
}

const DeviceTrackedModel* DeviceList::find(const QUuid& id) const {
    if (const auto it = untrackedIndex_.constFind(id); it != untrackedIndex_.constEnd()) return &untracked_[*it];
    if (const auto it = trackedIndex_.constFind(id); it != trackedIndex_.constEnd()) return &tracked_[*it];
    return nullptr;
}

std::vector<DeviceTrackedModel> DeviceList::toVector() const {
    std::vector<DeviceTrackedModel> out;
    out.reserve(size());
    forEach([&](const DeviceTrackedModel& model) { out.push_back(model); });
    return out;
}

} // namespace lumivex
