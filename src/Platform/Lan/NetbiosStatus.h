#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace lumivex {

// NetBIOS node status (UDP port 137): the way Windows machines and Samba servers tell their
// name to whoever asks their address.
class NetbiosStatus {
  public:
    struct Reply {
        std::uint16_t id = 0;
        QByteArray name; // the machine's workstation name, padding removed
    };
    static QByteArray query(std::uint16_t id);
    // nullopt for malformed replies and replies without a unique name.
    static std::optional<Reply> parse(const QByteArray& message);
};

} // namespace lumivex
