#pragma once

#include "ManagedObject.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace lumivex {

// Typed access to one object of the entity "Device": a tracked device and where it was
// last heard.
class Device_ManagedObjects {
  public:
    static inline const QString entityName = QStringLiteral("Device");

    explicit Device_ManagedObjects(ManagedObjectPtr object) : object_(std::move(object)) {}
    const ManagedObjectPtr& object() const { return object_; }

    std::optional<QUuid> id() const;
    std::optional<QString> name() const;
    double latitude() const;
    double longitude() const;

    void setId(const QUuid& id);
    void setName(const std::optional<QString>& name);
    void setLatitude(double latitude);
    void setLongitude(double longitude);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
