#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// IPv4 addresses as host-order integers, the form the sweep does its arithmetic in.
namespace lumivex::ipv4 {

QString toString(std::uint32_t address);
std::optional<std::uint32_t> fromString(const QString& text);
std::uint32_t maskOfPrefix(int prefixLength);
// 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16: the ranges a home or hotel network uses.
bool isPrivate(std::uint32_t address);
// "d.c.b.a.in-addr.arpa", the name a reverse query asks for.
QByteArray reverseName(std::uint32_t address);
std::optional<std::uint32_t> fromReverseName(const QByteArray& name);

} // namespace lumivex::ipv4
