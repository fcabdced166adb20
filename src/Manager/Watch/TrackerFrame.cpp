#include "TrackerFrame.h"

namespace lumivex {

namespace {

constexpr std::uint16_t appleCompany = 0x004C;
const QString eddystoneService = QStringLiteral("0000feaa-0000-1000-8000-00805f9b34fb");
const QString samsungService = QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb");

std::optional<TrackerFrame> findMy(const AdvertisementData& data) {
    const auto it = data.manufacturerData.find(appleCompany);
    if (it == data.manufacturerData.end()) return std::nullopt;
    const QByteArray& bytes = it->second;
    if (bytes.size() < 3 || std::uint8_t(bytes[0]) != 0x12) return std::nullopt;
    const int length = std::uint8_t(bytes[1]);
    TrackerFrame frame;
    frame.family = TrackerFamily::findMy;
    if (length >= 0x19 && bytes.size() >= 2 + 0x19 - 1) {
        // Status byte, then 22 key bytes, then the two top bits of the first key byte.
        frame.identity = bytes.mid(3, 23);
        frame.separation = Separation::separated;
        return frame;
    }
    if (length == 0x02) {
        frame.separation = Separation::withOwner;
        return frame; // no key in the frame: the address links it
    }
    return std::nullopt;
}

std::optional<TrackerFrame> findMyDevice(const AdvertisementData& data) {
    const auto it = data.serviceData.find(eddystoneService);
    if (it == data.serviceData.end()) return std::nullopt;
    const QByteArray& bytes = it->second;
    const int type = bytes.isEmpty() ? -1 : std::uint8_t(bytes[0]);
    // The identifier is 20 bytes (or 32 in the newer form), then one byte of hashed flags.
    if ((type != 0x40 && type != 0x41) || bytes.size() < 21) return std::nullopt;
    TrackerFrame frame;
    frame.family = TrackerFamily::findMyDevice;
    frame.identity = bytes.mid(1, bytes.size() >= 33 ? 32 : 20);
    frame.separation = type == 0x41 ? Separation::separated : Separation::withOwner;
    return frame;
}

std::optional<TrackerFrame> samsung(const AdvertisementData& data) {
    const auto it = data.serviceData.find(samsungService);
    if (it == data.serviceData.end()) return std::nullopt;
    const QByteArray& bytes = it->second;
    if (bytes.size() < 12) return std::nullopt;
    TrackerFrame frame;
    frame.family = TrackerFamily::samsung;
    frame.identity = bytes.mid(4, 8);
    frame.counter = (std::uint32_t(std::uint8_t(bytes[1])) << 16) | (std::uint32_t(std::uint8_t(bytes[2])) << 8) |
                    std::uint32_t(std::uint8_t(bytes[3]));
    switch (std::uint8_t(bytes[0]) >> 5) {
    case 1: // premature offline: it left its owner minutes ago, who may be just next door
    case 4:
    case 5:
    case 6:
    case 7:
        frame.separation = Separation::withOwner;
        break;
    case 2:
    case 3:
        frame.separation = Separation::separated;
        break;
    default:
        frame.separation = Separation::unknown;
        break;
    }
    return frame;
}

} // namespace

QString toString(TrackerFamily family) {
    switch (family) {
    case TrackerFamily::findMy:
        return QStringLiteral("findMy");
    case TrackerFamily::findMyDevice:
        return QStringLiteral("findMyDevice");
    case TrackerFamily::samsung:
        return QStringLiteral("samsung");
    case TrackerFamily::other:
        break;
    }
    return QStringLiteral("other");
}

QString toString(Separation separation) {
    switch (separation) {
    case Separation::separated:
        return QStringLiteral("separated");
    case Separation::withOwner:
        return QStringLiteral("withOwner");
    case Separation::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

TrackerFrame readTrackerFrame(const RadioPeripheral& peripheral) {
    if (const AdvertisementData* data = peripheral.advertisement.get()) {
        for (auto read : {&findMy, &findMyDevice, &samsung}) {
            if (auto frame = read(*data)) {
                if (frame->identity.isEmpty()) frame->identity = peripheral.identifier.toRfc4122();
                return *frame;
            }
        }
    }
    TrackerFrame frame;
    frame.identity = peripheral.identifier.toRfc4122();
    return frame;
}

} // namespace lumivex
