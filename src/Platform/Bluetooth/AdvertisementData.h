#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace lumivex {

// What a peripheral's advertisements carried besides its name, as the radio last reported
// it. Service UUIDs are in the lower-case 128-bit form ("0000fd5a-0000-1000-8000-00805f9b34fb").
struct AdvertisementData {
    std::map<std::uint16_t, QByteArray> manufacturerData; // by company identifier
    std::map<QString, QByteArray> serviceData;            // by service UUID
    QStringList serviceUuids;
    std::optional<std::uint16_t> appearance;

    bool isEmpty() const {
        return manufacturerData.empty() && serviceData.empty() && serviceUuids.isEmpty() && !appearance;
    }
    friend bool operator==(const AdvertisementData&, const AdvertisementData&) = default;

    // A service UUID in the form above, from "fd5a", "0xFD5A", "0000FD5A" or any full UUID;
    // empty when the text is none of these.
    static QString normalizedUuid(const QString& text);
    // A company identifier written "0x004C" or "76"; none when it is neither or too large.
    static std::optional<std::uint16_t> companyIdentifier(const QString& text);
    // Bytes written in hexadecimal, spaces and colons allowed ("12 19 10", "12:19:10");
    // none when the text is anything else.
    static std::optional<QByteArray> hexBytes(const QString& text);
};

} // namespace lumivex
