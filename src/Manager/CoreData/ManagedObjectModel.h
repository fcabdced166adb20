#pragma once

#include "EntityDescription.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace lumivex {

// The object model: its entities and the versions of the schema that stores them. The
// schema version lives in the file (PRAGMA user_version); each step moves a file one
// version up inside the transaction that records the new number.
class ManagedObjectModel {
  public:
    // "Korvanta": WiFiDevice, BLEDevice, Device and ScanPlace.
    static std::shared_ptr<const ManagedObjectModel> korvanta();

    ManagedObjectModel(QString name, std::vector<EntityDescription> entities,
                       std::vector<std::vector<std::string>> migrations);

    const QString& name() const { return name_; }
    const std::vector<EntityDescription>& entities() const { return entities_; }
    const EntityDescription* entity(const QString& name) const;

    // The version a file has once every step has run.
    int schemaVersion() const { return int(migrations_.size()); }
    // The statements that move a file from `fromVersion` to `fromVersion + 1`.
    const std::vector<std::string>& migration(int fromVersion) const {
        return migrations_.at(std::size_t(fromVersion));
    }

    // Marks a file as this app's store (PRAGMA application_id): "LMVX".
    static constexpr std::int32_t applicationId = 0x4C4D5658;

  private:
    QString name_;
    std::vector<EntityDescription> entities_;
    std::vector<std::vector<std::string>> migrations_;
};

} // namespace lumivex
