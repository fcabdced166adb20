#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumivex {

// An SSDP search for every UPnP device and service (M-SEARCH ssdp:all to
// 239.255.255.250:1900), and the device types in the answers.
class SsdpSearch {
  public:
    static constexpr quint16 port = 1900;

    static QByteArray request(const QString& userAgent);
    // The device type an answer names in its ST header, "DigitalSecurityCamera" for
    // "urn:schemas-upnp-org:device:DigitalSecurityCamera:1"; none for answers about services,
    // root devices, or anything that is not an SSDP answer.
    static std::optional<QString> deviceType(const QByteArray& answer);
};

} // namespace lumivex
