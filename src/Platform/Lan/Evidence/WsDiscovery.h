#pragma once

#include <QByteArray>
#include <QString>

namespace lumivex {

// The ONVIF flavour of WS-Discovery: one Probe for network video transmitters, sent to
// 239.255.255.250:3702, and the ProbeMatches that cameras send back to the prober.
class WsDiscovery {
  public:
    static constexpr quint16 port = 3702;

    // A Probe carrying `messageId` ("uuid:..."), for the type dn:NetworkVideoTransmitter.
    static QByteArray probe(const QString& messageId);
    // The answer is a ProbeMatches to the probe `messageId` that names an ONVIF video
    // transmitter (by its type or an onvif:// scope). Anything else, also malformed XML, is not.
    static bool isOnvifMatch(const QByteArray& answer, const QString& messageId);
};

} // namespace lumivex
