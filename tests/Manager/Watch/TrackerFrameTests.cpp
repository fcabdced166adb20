#include "Manager/Watch/TrackerFrame.h"

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

RadioPeripheral peripheral(std::map<std::uint16_t, QByteArray> manufacturer,
                           std::map<QString, QByteArray> service = {}) {
    AdvertisementData data;
    data.manufacturerData = std::move(manufacturer);
    data.serviceData = std::move(service);
    return RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)};
}

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const QString feaa = QStringLiteral("0000feaa-0000-1000-8000-00805f9b34fb");
const QString fd5a = QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb");

TEST(TrackerFrameTest, EachFamilyIsReadByItsOwnRules) {
    const QByteArray key = hex("5e 3a 91 c4 07 f2 28 6b d0 14 99 a5 3c 70 e1 2f 8b 46 0d 9a 51 c3 01");
    const QByteArray eid = hex("00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff 01 02 03 04");
    const QByteArray pid = hex("a1 a2 a3 a4 a5 a6 a7 a8");
    struct Case {
        const char* what;
        RadioPeripheral p;
        TrackerFamily family;
        Separation separation;
        QByteArray identity; // empty: the radio identifier
        std::optional<std::uint32_t> counter;
    };
    const Case cases[] = {
        {"Find My, separated: the long frame with the key", peripheral({{0x004C, hex("12 19 10") + key + hex("00")}}),
         TrackerFamily::findMy, Separation::separated, key},
        {"Find My near its owner: the short frame",
         peripheral({{0x004C, hex("12 02 24 01")}}),
         TrackerFamily::findMy,
         Separation::withOwner,
         {}},
        {"Find My frame cut short is no Find My frame",
         peripheral({{0x004C, hex("12 19 10 5e 3a")}}),
         TrackerFamily::other,
         Separation::unknown,
         {}},
        {"Apple's pairing frame is not Find My",
         peripheral({{0x004C, hex("07 19 01 14 20")}}),
         TrackerFamily::other,
         Separation::unknown,
         {}},
        {"Find My Device, protection mode on: separated", peripheral({}, {{feaa, hex("41") + eid + hex("07")}}),
         TrackerFamily::findMyDevice, Separation::separated, eid},
        {"Find My Device, normal mode: near its owner", peripheral({}, {{feaa, hex("40") + eid + hex("07")}}),
         TrackerFamily::findMyDevice, Separation::withOwner, eid},
        {"Eddystone URL frame is not Find My Device",
         peripheral({}, {{feaa, hex("10") + eid}}),
         TrackerFamily::other,
         Separation::unknown,
         {}},
        {"Samsung, overmature offline",
         peripheral({}, {{fd5a, hex("60 00 10 68") + pid + hex("42 00 00 00 00 00 00 00")}}), TrackerFamily::samsung,
         Separation::separated, pid, 0x001068},
        {"Samsung, offline", peripheral({}, {{fd5a, hex("40 00 00 01") + pid + hex("00")}}), TrackerFamily::samsung,
         Separation::separated, pid, 1},
        {"Samsung, premature offline: its owner just left",
         peripheral({}, {{fd5a, hex("20 00 00 01") + pid + hex("00")}}), TrackerFamily::samsung, Separation::withOwner,
         pid, 1},
        {"Samsung, state not said", peripheral({}, {{fd5a, hex("00 00 00 01") + pid}}), TrackerFamily::samsung,
         Separation::unknown, pid, 1},
        {"no advertisement at all (a tag known by its name)",
         RadioPeripheral{QUuid::createUuid(), QStringLiteral("Tile"), {}},
         TrackerFamily::other,
         Separation::unknown,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackerFrame frame = readTrackerFrame(c.p);
        EXPECT_EQ(frame.family, c.family);
        EXPECT_EQ(frame.separation, c.separation);
        EXPECT_EQ(frame.identity, c.identity.isEmpty() ? c.p.identifier.toRfc4122() : c.identity);
        EXPECT_EQ(frame.counter, c.counter);
    }
}

} // namespace
} // namespace lumivex::testing
