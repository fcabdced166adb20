#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// The kinds of sign a host can give that it may be a camera. The rules file names them.
enum class CameraFactKind {
    maker,    // the maker registered for its hardware address (as MakerRegistry names it)
    openPort, // a TCP port that accepted a connection and did not show itself as RTSP
    rtsp,     // a port that answered an RTSP OPTIONS request
    onvif,    // it answered the WS-Discovery probe for ONVIF video transmitters
    mdns,     // it announced an mDNS service: "_rtsp._tcp", or "_hap._tcp ci=17" with the HomeKit category
    upnp,     // it answered SSDP as a UPnP device of this type ("DigitalSecurityCamera")
};

// The name of a kind in the rules file ("openPort"), and back.
QString cameraFactKindName(CameraFactKind kind);
std::optional<CameraFactKind> cameraFactKindNamed(const QString& name);

struct CameraFact {
    CameraFactKind kind = CameraFactKind::maker;
    QString value; // the maker, the port number, the service, the device type; empty for onvif

    friend bool operator==(const CameraFact&, const CameraFact&) = default;
};

// What was learnt about one host, in the order it was learnt; each fact once.
struct CameraEvidence {
    std::vector<CameraFact> facts;

    void add(CameraFactKind kind, const QString& value = {});
    void add(const CameraEvidence& other);
    bool contains(CameraFactKind kind, const QString& value = {}) const;

    friend bool operator==(const CameraEvidence&, const CameraEvidence&) = default;
};

} // namespace lumivex
