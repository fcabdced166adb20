#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace lumivex {

// Asks the mDNS group which devices offer some services, and reads the answers as camera
// facts: "_rtsp._tcp", or "_hap._tcp ci=17" where a HomeKit accessory gives its category in
// the TXT record of its instance ("_hap._tcp" when it gives none).
class MdnsServiceQuery {
  public:
    // One query asking for every service ("_rtsp._tcp" -> "_rtsp._tcp.local" PTR).
    static QByteArray query(const std::vector<QString>& services);
    // The services among `services` that an answer offers; nothing for a malformed one.
    static std::vector<QString> offered(const QByteArray& answer, const std::vector<QString>& services);
};

} // namespace lumivex
