#pragma once

#include "Manager/Devices/Repository.h"

#include "Manager/Devices/Device.h"

#include <QString>

#include <vector>

namespace lumivex {

class CoreDataManager;

// The tracked devices in the store (entity "Device"). Every operation runs in one
// perform-and-wait block of the store's background context: the caller blocks
// until it is done. Errors go to the console ("Fetch error: ", "Create error: ",
// "Update error: ", "Delete error: ") and give an empty list or false.
class DeviceRepository : public Repository {
  public:
    explicit DeviceRepository(CoreDataManager& store);

    // Every stored device with both id and name, in the store's order, without rssi and
    // with its stored position.
    std::vector<DevicePtr> fetchAll() override;
    std::optional<std::vector<DevicePtr>> fetchAllIfReadable() override;
    // False (and nothing changes) when the id is stored already. Without a location the
    // device is stored at 0, 0.
    bool create(const Device& device) override;
    // Moves the stored position to the device's location, if it has one; the name stays.
    // False when the id is not stored.
    bool update(const Device& device) override;
    // False when the id is not stored.
    bool deleteDevice(const Device& device) override;
    // Every save of the entity through the store's background context, whichever
    // repository made it.
    AnyCancellable observeChanges(std::function<void(const TrackedDeviceChange&)> observer) override;

  private:
    CoreDataManager& store_;
    template <typename Change> bool withStored(const Device& device, const QString& prefix, Change change);
};

} // namespace lumivex
