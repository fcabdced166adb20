#pragma once

#include "Platform/Lan/LanHost.h"

#include <QString>

#include <optional>
#include <utility>

namespace lumivex::testing {

// Makes a host as the LAN sweep reports it on a /24 network. An object rather than a function,
// so that a test may call it by a shorter name and keep the defaults.
struct LanHostMaker {
    LanHost operator()(std::optional<QString> ip, std::optional<QString> mac,
                       std::optional<QString> name = std::nullopt, bool local = false, bool gateway = false) const {
        LanHost h;
        h.ip = std::move(ip);
        h.mac = std::move(mac);
        h.mask = QStringLiteral("255.255.255.0");
        h.name = std::move(name);
        h.isLocalDevice = local;
        h.isGateway = gateway;
        return h;
    }
};
inline constexpr LanHostMaker lanHost{};

} // namespace lumivex::testing
