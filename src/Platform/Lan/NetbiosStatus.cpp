#include "NetbiosStatus.h"

namespace lumivex {

namespace {
constexpr std::uint16_t typeNodeStatus = 0x21;
constexpr int encodedNameLength = 34; // length byte, 32 half-byte letters, terminator
} // namespace

QByteArray NetbiosStatus::query(std::uint16_t id) {
    QByteArray out;
    out.append(char(id >> 8)).append(char(id & 0xff));
    out.append(QByteArray("\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10));
    out.append(char(32));
    // The wildcard name "*" padded with zero bytes, each byte as two letters from 'A'.
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t byte = i == 0 ? '*' : 0;
        out.append(char('A' + (byte >> 4))).append(char('A' + (byte & 0x0f)));
    }
    out.append('\0');
    out.append(QByteArray("\x00\x21\x00\x01", 4));
    return out;
}

std::optional<NetbiosStatus::Reply> NetbiosStatus::parse(const QByteArray& m) {
    auto u8 = [&](qsizetype i) { return std::uint8_t(m[i]); };
    auto u16 = [&](qsizetype i) { return std::uint16_t((u8(i) << 8) | u8(i + 1)); };
    if (m.size() < 12) return std::nullopt;
    Reply reply;
    reply.id = u16(0);
    if (!(u8(2) & 0x80) || u16(6) < 1) return std::nullopt;
    qsizetype p = 12;
    if (p < m.size() && (u8(p) & 0xc0) == 0xc0)
        p += 2;
    else
        p += encodedNameLength;
    if (p + 10 > m.size() || u16(p) != typeNodeStatus) return std::nullopt;
    const qsizetype length = u16(p + 8);
    p += 10;
    if (p + length > m.size() || length < 1) return std::nullopt;
    const int count = u8(p);
    ++p;
    if (p + count * 18 > m.size()) return std::nullopt;
    std::optional<QByteArray> fallback;
    for (int i = 0; i < count; ++i, p += 18) {
        const bool group = (u16(p + 16) & 0x8000) != 0;
        if (group) continue;
        const QByteArray name = m.mid(p, 15).trimmed();
        if (name.isEmpty()) continue;
        if (u8(p + 15) == 0x00) {
            reply.name = name;
            return reply;
        }
        if (!fallback) fallback = name;
    }
    if (!fallback) return std::nullopt;
    reply.name = *fallback;
    return reply;
}

} // namespace lumivex
