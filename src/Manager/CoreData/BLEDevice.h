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
    // The strongest signal heard from the device during the scan, in dBm.
    std::optional<int> rssiBLE() const;
    // What its advertisements said it is, as storedText(DeviceVerdict) writes it.
    std::optional<QString> kindBLE() const;

    void setDateBLE(const QDateTime& date);
    void setIdBLE(const std::optional<QUuid>& id);
    void setNameBLE(const std::optional<QString>& name);
    void setIsTrackedBLE(bool tracked);
    void setRssiBLE(std::optional<int> rssi);
    void setKindBLE(const std::optional<QString>& kind);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
