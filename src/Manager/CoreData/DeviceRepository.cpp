#include "DeviceRepository.h"

#include "CoreDataManager.h"
#include "Device_ManagedObjects.h"
#include "StoreReason.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/UntrustedText.h"

namespace lumivex {

namespace {

FetchRequest byId(const QUuid& id) {
    FetchRequest request(Device_ManagedObjects::entityName);
    request.predicate = FetchRequest::Predicate{QStringLiteral("id"), QVariant::fromValue(id)};
    return request;
}

// Failed saves leave nothing pending behind, so a later save cannot write them by surprise.
Status saveOrReport(ManagedObjectContext& context, const QString& prefix) {
    Status saved = context.save();
    if (saved) return saved;
    context.rollback();
    console::print(prefix + saved.error().description());
    return saved;
}

Status alreadyStored(const Device& device) {
    return Error::make(StoreReason::alreadyStored, QStringLiteral("The device is tracked already."),
                       device.id.toString(QUuid::WithoutBraces));
}

Status notStored(const Device& device) {
    return Error::make(StoreReason::notStored, QStringLiteral("The device is not tracked."),
                       device.id.toString(QUuid::WithoutBraces));
}

} // namespace

DeviceRepository::DeviceRepository(CoreDataManager& store) : store_(store) {}

std::vector<DevicePtr> DeviceRepository::fetchAll() {
    return fetchAllIfReadable().valueOr(std::vector<DevicePtr>());
}

Result<std::vector<DevicePtr>> DeviceRepository::fetchAllIfReadable() {
    Result<std::vector<DevicePtr>> result = std::vector<DevicePtr>();
    std::vector<DevicePtr> devices;
    const auto opened = store_.openBackgroundContext();
    if (!opened) {
        console::print(QStringLiteral("Fetch error: ") + opened.error().description());
        return opened.error();
    }
    ManagedObjectContext& context = **opened;
    context.performAndWait([&] {
        const EntityDescription& entity = *context.model().entity(Device_ManagedObjects::entityName);
        const int idColumn = entity.indexOf(QStringLiteral("id")), nameColumn = entity.indexOf(QStringLiteral("name")),
                  latitudeColumn = entity.indexOf(QStringLiteral("latitude")),
                  longitudeColumn = entity.indexOf(QStringLiteral("longitude"));
        const Status read = context.fetchEach(FetchRequest(Device_ManagedObjects::entityName), [&](const ManagedObject&
                                                                                                       object) {
            const QVariant id = object.value(idColumn), name = object.value(nameColumn);
            if (!id.isValid() || !name.isValid()) return;
            const Location location{object.value(latitudeColumn).toDouble(), object.value(longitudeColumn).toDouble()};
            // The stored name came from a radio once, or from an edited file.
            devices.push_back(std::make_shared<Device>(id.value<QUuid>(), UntrustedText::cleaned(name.toString()),
                                                       std::nullopt, location));
        });
        if (read) {
            result = std::move(devices);
        } else {
            console::print(QStringLiteral("Fetch error: ") + read.error().description());
            result = read.error();
        }
    });
    return result;
}

AnyCancellable DeviceRepository::observeChanges(std::function<void(const TrackedDeviceChange&)> observer) {
    using Kind = TrackedDeviceChange::Kind;
    return store_.observeBackgroundSaves(
        [observer = std::move(observer)](const ManagedObjectContext::SavedChanges& saved) {
            const auto report = [&](const std::vector<ManagedObjectPtr>& objects, Kind kind) {
                for (const auto& object : objects) {
                    if (object->entity().name != Device_ManagedObjects::entityName) continue;
                    const Device_ManagedObjects device(object);
                    TrackedDeviceChange change{kind, device.id().value_or(QUuid()), std::nullopt};
                    if (kind != Kind::deleted) change.location = Location{device.latitude(), device.longitude()};
                    observer(change);
                }
            };
            report(saved.inserted, Kind::created);
            report(saved.updated, Kind::updated);
            report(saved.deleted, Kind::deleted);
        });
}

// Runs `change` on the background context with the stored objects of the device's id, while
// the caller waits. A failed fetch or save prints `prefix` and the error and returns it; the
// change returns what it did to the context (saved when it succeeded) or why it did nothing.
template <typename Change>
Status DeviceRepository::withStored(const Device& device, const QString& prefix, Change change) {
    Status result;
    const auto opened = store_.openBackgroundContext();
    if (!opened) {
        console::print(prefix + opened.error().description());
        return opened.error();
    }
    ManagedObjectContext& context = **opened;
    context.performAndWait([&] {
        const auto existing = context.fetch(byId(device.id));
        if (!existing) {
            console::print(prefix + existing.error().description());
            result = existing.error();
            return;
        }
        result = change(context, *existing);
        if (result) result = saveOrReport(context, prefix);
    });
    return result;
}

Status DeviceRepository::create(const Device& device) {
    return withStored(device, QStringLiteral("Create error: "),
                      [&](ManagedObjectContext& context, const auto& existing) {
                          if (!existing.empty()) return alreadyStored(device);
                          Device_ManagedObjects stored(context.insertNewObject(Device_ManagedObjects::entityName));
                          stored.setId(device.id);
                          stored.setName(device.name);
                          stored.setLatitude(device.location ? device.location->latitude : 0);
                          stored.setLongitude(device.location ? device.location->longitude : 0);
                          return Status();
                      });
}

Status DeviceRepository::update(const Device& device) {
    return withStored(device, QStringLiteral("Update error: "), [&](ManagedObjectContext&, const auto& existing) {
        if (existing.empty()) return notStored(device);
        Device_ManagedObjects stored(existing.front());
        if (device.location) {
            stored.setLatitude(device.location->latitude);
            stored.setLongitude(device.location->longitude);
        }
        return Status();
    });
}

Status DeviceRepository::deleteDevice(const Device& device) {
    return withStored(device, QStringLiteral("Delete error: "),
                      [&](ManagedObjectContext& context, const auto& existing) {
                          if (existing.empty()) return notStored(device);
                          context.deleteObject(existing.front());
                          return Status();
                      });
}

} // namespace lumivex
