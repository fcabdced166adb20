#pragma once

#include "Manager/Devices/Device.h"

#include <QHash>
#include <QUuid>

#include <cstddef>
#include <vector>

namespace lumivex {

// The merged device list the device manager publishes: the devices heard that are not the
// user's own, in order of first discovery, then the user's own (tracked) devices in store
// order, each once. The device manager keeps it up to date in place, one entry per
// advertisement, so that a list of thousands costs an advertisement no more than a list of
// ten; readers look entries up by position or by identifier.
//
// An entry's device is replaced, never changed, when its device is heard again: a reader
// that kept a device (or a copy of the list) keeps the values it was given.
class DeviceList {
  public:
    DeviceList() = default;
    // A whole list at once (a list made elsewhere, in tests): the untracked models in their
    // order, then the tracked ones in theirs.
    explicit DeviceList(const std::vector<DeviceTrackedModel>& models);

    std::size_t size() const { return untracked_.size() + tracked_.size(); }
    bool empty() const { return size() == 0; }
    // The first untrackedCount() entries are not the user's own; the rest are.
    std::size_t untrackedCount() const { return untracked_.size(); }
    const DeviceTrackedModel& operator[](std::size_t index) const {
        return index < untracked_.size() ? untracked_[index] : tracked_[index - untracked_.size()];
    }
    // The entry of a device, or null.
    const DeviceTrackedModel* find(const QUuid& id) const;
    // Devices heard and let go since the scan began, because more were heard than are kept:
    // the room is flooded.
    std::size_t droppedCount() const { return dropped_; }

    // The entries in order, copied: for readers that keep a list (tests, the command line).
    std::vector<DeviceTrackedModel> toVector() const;

    template <class Visit> void forEach(Visit visit) const {
        for (const auto& model : untracked_)
            visit(model);
        for (const auto& model : tracked_)
            visit(model);
    }

  private:
    friend class DeviceManager;
    std::vector<DeviceTrackedModel> untracked_;
    std::vector<DeviceTrackedModel> tracked_;
    QHash<QUuid, std::size_t> untrackedIndex_;
    QHash<QUuid, std::size_t> trackedIndex_;
    std::size_t dropped_ = 0;
};

// One change of the merged list, as the device manager publishes it.
struct DeviceListUpdate {
    enum class Kind {
        changed,  // the entry at `index` has a new device (heard again)
        inserted, // an entry was inserted at `index` (a device heard for the first time)
        rebuilt,  // anything may have changed: read the list whole
    };
    Kind kind = Kind::rebuilt;
    std::size_t index = 0;
    // The list after the change; it is the device manager's own and changes with the next
    // advertisement, so a receiver that keeps anything copies it.
    const DeviceList* list = nullptr;
};

} // namespace lumivex
