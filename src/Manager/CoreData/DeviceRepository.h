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
// "Update error: ", "Delete error: ") and are returned (fetchAll gives an empty list).
class DeviceRepository : public Repository {
  public:
    explicit DeviceRepository(CoreDataManager& store);

    // Every stored device with both id and name, in the store's order, without rssi and
    // with its stored position.
    std::vector<DevicePtr> fetchAll() override;
    Result<std::vector<DevicePtr>> fetchAllIfReadable() override;
    // alreadyStored (and nothing changes) when the id is stored already. Without a location
    // the device is stored at 0, 0.
    Status create(const Device& device) override;
    // Moves the stored position to the device's location, if it has one; the name stays.
    // notStored when the id is not stored.
    Status update(const Device& device) override;
    // notStored when the id is not stored.
    Status deleteDevice(const Device& device) override;
    // Every save of the entity through the store's background context, whichever
    // repository made it.
    AnyCancellable observeChanges(std::function<void(const TrackedDeviceChange&)> observer) override;

  private:
    CoreDataManager& store_;
    template <typename Change> Status withStored(const Device& device, const QString& prefix, Change change);
};

} // namespace lumivex
