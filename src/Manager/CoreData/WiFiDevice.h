#pragma once

#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumivex {

// Typed access to one object of the entity "WiFiDevice".
class WiFiDevice {
  public:
    static inline const QString entityName = QStringLiteral("WiFiDevice");

    explicit WiFiDevice(ManagedObjectPtr object) : object_(std::move(object)) {}
    const ManagedObjectPtr& object() const { return object_; }

    std::optional<QDateTime> dateWiFi() const;
    std::optional<QString> ipWiFi() const;
    std::optional<QString> nameWiFi() const;
    bool isTrackedWiFi() const;

    void setDateWiFi(const QDateTime& date);
    void setIpWiFi(const std::optional<QString>& ip);
    void setNameWiFi(const std::optional<QString>& name);
    void setIsTrackedWiFi(bool tracked);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
