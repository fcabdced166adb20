#pragma once

#include "ManagedObject.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace lumivex {

// Typed access to one object of the entity "BLEDevice".
class BLEDevice {
  public:
    static inline const QString entityName = QStringLiteral("BLEDevice");

    explicit BLEDevice(ManagedObjectPtr object) : object_(std::move(object)) {}
    const ManagedObjectPtr& object() const { return object_; }

    std::optional<QDateTime> dateBLE() const;
    std::optional<QUuid> idBLE() const;
    std::optional<QString> nameBLE() const;
    bool isTrackedBLE() const;

    void setDateBLE(const QDateTime& date);
    void setIdBLE(const std::optional<QUuid>& id);
    void setNameBLE(const std::optional<QString>& name);
    void setIsTrackedBLE(bool tracked);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
