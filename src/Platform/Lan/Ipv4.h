#pragma once

#include "Ipv4Range.h"

#include <QString>

#include <cstdint>
#include <optional>

// IPv4 addresses as host-order integers, the form the sweep does its arithmetic in.
namespace lumivex::ipv4 {

QString toString(std::uint32_t address);
std::optional<std::uint32_t> fromString(const QString& text);
// "d.c.b.a.in-addr.arpa", the name a reverse query asks for.
QByteArray reverseName(std::uint32_t address);
std::optional<std::uint32_t> fromReverseName(const QByteArray& name);

} // namespace lumivex::ipv4
