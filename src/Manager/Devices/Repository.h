#pragma once

#include "Device.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Result.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace lumivex {

// One saved change of the tracked devices.
struct TrackedDeviceChange {
    enum class Kind { created, updated, deleted };
    Kind kind = Kind::updated;
    QUuid id;
    // The stored position after the change; absent for a deletion.
    std::optional<Location> location;
};

// The four store operations on the user's tracked devices. Each runs synchronously: the
// caller waits until the store has done it. Each change succeeds when it was saved, or
// says why not with a StoreReason: alreadyStored or notStored when there was nothing to
// change (no console line), a read or write failure of the store after its console line.
class Repository {
  public:
    virtual ~Repository() = default;
    // The stored devices; none when the store cannot be read.
    virtual std::vector<DevicePtr> fetchAll() = 0;
    // fetchAll that tells a failed read from a store without tracked devices, for callers
    // that keep what they read.
    virtual Result<std::vector<DevicePtr>> fetchAllIfReadable() { return fetchAll(); }
    virtual Status create(const Device& device) = 0;
    virtual Status update(const Device& device) = 0;
    virtual Status deleteDevice(const Device& device) = 0;

    // Calls `observer` after every saved change of the tracked devices, made through any
    // repository on the same store, on the thread that saved it (while the writer waits),
    // so the observer must only take note. Ends with the returned handle. Readers keep what
    // they read until told otherwise, so a repository whose devices can change must report
    // it; the default suits one that never changes.
    [[nodiscard]] virtual AnyCancellable observeChanges(std::function<void(const TrackedDeviceChange&)> observer) {
        return {};
    }
};

} // namespace lumivex
