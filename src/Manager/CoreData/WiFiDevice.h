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
    // The host's hardware address and the network it was seen on (see WiFiHostIdentity.h),
    // by which a later scan of that network tells new hosts from known ones.
    std::optional<QString> macWiFi() const;
    std::optional<QString> networkWiFi() const;
    // Why the host looked like a camera, as the camera verdict stores itself; absent when it
    // did not (or was not examined).
    std::optional<QString> cameraWiFi() const;
    // The maker registered for the hardware address, as the scanner named it.
    std::optional<QString> brandWiFi() const;

    void setDateWiFi(const QDateTime& date);
    void setIpWiFi(const std::optional<QString>& ip);
    void setNameWiFi(const std::optional<QString>& name);
    void setIsTrackedWiFi(bool tracked);
    void setMacWiFi(const std::optional<QString>& mac);
    void setNetworkWiFi(const std::optional<QString>& network);
    void setCameraWiFi(const std::optional<QString>& camera);
    void setBrandWiFi(const std::optional<QString>& brand);

  private:
    ManagedObjectPtr object_;
};

} // namespace lumivex
