#include "Manager/Bluetooth/DeviceKindTable.h"

#include "Platform/Bluetooth/BluetoothError.h"
#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Core/AppPaths.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

// One advertisement as BlueZ reports it.
struct Frame {
    const char* what;
    const char* name = nullptr;
    std::map<std::uint16_t, const char*> manufacturer;
    std::map<const char*, const char*> serviceData;
    std::vector<const char*> uuids;
    std::optional<std::uint16_t> appearance;
    DeviceKind kind = DeviceKind::unknown;
    std::vector<const char*> reasons;

    AdvertisementData data() const {
        AdvertisementData d;
        for (const auto& [company, hex] : manufacturer)
            d.manufacturerData[company] = QByteArray::fromHex(hex);
        for (const auto& [uuid, hex] : serviceData)
            d.serviceData[AdvertisementData::normalizedUuid(QString::fromLatin1(uuid))] = QByteArray::fromHex(hex);
        for (const char* uuid : uuids)
            d.serviceUuids << AdvertisementData::normalizedUuid(QString::fromLatin1(uuid));
        d.appearance = appearance;
        return d;
    }
};

TEST(DeviceKindTableTest, RecordedFramesGetTheirKindAndReasons) {
    const auto table = DeviceKindTable::load(paths::resource(QStringLiteral("bluetooth/device-kinds.json")));
    ASSERT_TRUE(table) << table.error().description().toStdString();
    const std::uint16_t apple = 0x004C, espressif = 0x02E5, samsung = 0x0075;
    const Frame frames[] = {
        {"AirTag away from its owner",
         nullptr,
         {{apple, "121910e4c2a05f3b7d9e116a2c48f07bd3591e6c0a2f8b74d50e01"}},
         {},
         {},
         {},
         DeviceKind::tracker,
         {"findMyOfflineFinding"}},
        {"AirTag near its owner",
         nullptr,
         {{apple, "12020003"}},
         {},
         {},
         {},
         DeviceKind::tracker,
         {"findMyOfflineFinding"}},
        {"AirPods Pro",
         nullptr,
         {{apple, "0719010e2075aa3001000045c6b2d1f9"}},
         {},
         {},
         {},
         DeviceKind::audio,
         {"applePairing"}},
        {"an iPhone's nearby frame", nullptr, {{apple, "10063b1d7a1c4f28"}}, {}, {}, {}, DeviceKind::unknown, {}},
        {"Galaxy SmartTag2",
         "Smart Tag2",
         {{samsung, "0101"}},
         {{"fd5a", "42a3f0c1e2"}},
         {"fd5a"},
         {},
         DeviceKind::tracker,
         {"samsungTag", "trackerName"}},
        {"Tile Mate", nullptr, {}, {{"feed", "02002a9c417e05b3"}}, {"feed"}, {}, DeviceKind::tracker, {"tileTag"}},
        {"Chipolo ONE", "CHIPOLO", {}, {}, {"fe33"}, {}, DeviceKind::tracker, {"chipoloTag", "trackerName"}},
        {"Android tag on the Find My Device network",
         nullptr,
         {},
         {{"feaa", "41b2d86e1f04c7a9"}},
         {},
         {},
         DeviceKind::tracker,
         {"findMyDeviceNetwork"}},
        {"Eddystone URL beacon",
         nullptr,
         {},
         {{"feaa", "10f803676f6f676c6507"}},
         {"feaa"},
         {},
         DeviceKind::unknown,
         {}},
        {"key finder by appearance", "iTAG", {}, {}, {}, 0x0240, DeviceKind::tracker, {"tagAppearance", "trackerName"}},
        {"Tuya camera waiting for Wi-Fi",
         nullptr,
         {},
         {{"fd50", "0040036d8a12f4c207"}},
         {},
         {},
         DeviceKind::camera,
         {"tuyaSetupBeacon"}},
        {"Tuya by company identifier",
         nullptr,
         {{0x07D0, "030112"}},
         {},
         {},
         {},
         DeviceKind::camera,
         {"tuyaSetupBeacon"}},
        {"ESP32-CAM",
         "ESP32-CAM",
         {{espressif, "30aea47b12c6"}},
         {},
         {},
         {},
         DeviceKind::camera,
         {"espressifModule", "cameraName"}},
        {"Espressif BluFi provisioning", "BLUFI_DEVICE", {}, {}, {"ffff"}, {}, DeviceKind::camera, {"wifiSetupBeacon"}},
        {"mini camera by name", "HDWiFiCam", {}, {}, {}, {}, DeviceKind::camera, {"cameraName"}},
        {"V380 camera", "V380_9F21", {}, {}, {}, {}, DeviceKind::camera, {"cameraName"}},
        {"ESP32 turned into a Find My tag",
         nullptr,
         {{apple, "12190f00"}, {espressif, "00"}},
         {},
         {},
         {},
         DeviceKind::tracker,
         {"findMyOfflineFinding", "espressifModule"}},
        {"Galaxy Buds2 Pro",
         "Galaxy Buds2 Pro",
         {{samsung, "42098102"}},
         {{"fe2c", "00f00a"}},
         {},
         0x0941,
         DeviceKind::audio,
         {"headphonesAppearance", "fastPair", "audioName"}},
        {"Sony WF-1000XM4",
         "WF-1000XM4",
         {},
         {},
         {"0000110b-0000-1000-8000-00805f9b34fb"},
         {},
         DeviceKind::audio,
         {"audioProfile", "audioName"}},
        {"JBL speaker", "JBL Flip 5", {}, {}, {}, 0x0841, DeviceKind::audio, {"speakerAppearance", "audioName"}},
        {"LE Audio earbuds", nullptr, {}, {}, {"184e", "1850"}, {}, DeviceKind::audio, {"audioProfile"}},
        {"fitness band", "Mi Smart Band 6", {{0x038F, "0a1b"}}, {}, {"fee0"}, 0x00C0, DeviceKind::unknown, {}},
        {"television", "[TV] Samsung 7 Series (55)", {{samsung, "0042"}}, {}, {}, {}, DeviceKind::unknown, {}},
        {"names that only look alike", "Campus Scanner Tiles", {}, {}, {}, {}, DeviceKind::unknown, {}},
        {"nothing at all", nullptr, {}, {}, {}, {}, DeviceKind::unknown, {}},
    };
    for (const Frame& f : frames) {
        const AdvertisementData data = f.data();
        const auto name = f.name ? std::optional(QString::fromLatin1(f.name)) : std::nullopt;
        const DeviceVerdict verdict = table->classify(name, &data);
        EXPECT_EQ(toString(verdict.kind), toString(f.kind)) << f.what;
        QStringList codes, expected;
        for (const auto& r : verdict.reasons)
            codes << r.code;
        for (const char* r : f.reasons)
            expected << QString::fromLatin1(r);
        EXPECT_EQ(codes.join(QLatin1Char(',')).toStdString(), expected.join(QLatin1Char(',')).toStdString()) << f.what;
    }
    // Without advertisement data only the name can speak.
    EXPECT_EQ(table->classify(QStringLiteral("SpyCam 2"), nullptr).kind, DeviceKind::camera);
    EXPECT_EQ(table->classify(std::nullopt, nullptr).kind, DeviceKind::unknown);
}

TEST(DeviceKindTableTest, TheDemoRoomHasATrackerACameraModuleAndHeadphones) {
    const auto table = DeviceKindTable::load(paths::resource(QStringLiteral("bluetooth/device-kinds.json")));
    const auto room = SimulatedRadioScript::load(paths::resource(QStringLiteral("bluetooth/room.json")));
    ASSERT_TRUE(table && room);
    QStringList kinds;
    for (const auto& p : room->peripherals)
        kinds << toString(table->classify(p.peripheral.name, p.peripheral.advertisement.get()).kind);
    EXPECT_GE(kinds.count(QStringLiteral("tracker")), 1);
    EXPECT_GE(kinds.count(QStringLiteral("camera")), 1);
    EXPECT_GE(kinds.count(QStringLiteral("audio")), 1);
    EXPECT_GE(kinds.count(QStringLiteral("unknown")), 1); // and devices that give nothing away
}

TEST(DeviceKindTableTest, BrokenTablesAreRefusedNamingTheRule) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {"{", "JSON"},
        {"[]", "object"},
        {"{}", "\"rules\""},
        {R"({"rules":[{"kind":"tracker","text":"t","appearance":512}]})", "rule 1 needs a \"reason\""},
        {R"({"rules":[{"reason":"a","text":"t","appearance":512}]})", "rule 1 needs a \"kind\""},
        {R"({"rules":[{"reason":"a","kind":"toaster","text":"t","appearance":512}]})", "\"kind\""},
        {R"({"rules":[{"reason":"a","kind":"audio","appearance":512}]})", "\"text\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t"}]})", "no condition"},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","colour":"red","appearance":1}]})", "\"colour\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","manufacturer":"apple"}]})", "\"manufacturer\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","serviceUuid":"tile"}]})", "\"serviceUuid\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","manufacturer":"76","dataPrefix":"1"}]})",
         "\"dataPrefix\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","appearance":[9,2]}]})", "\"appearance\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","name":"(buds"}]})", "\"name\""},
        {R"({"rules":[{"reason":"a","kind":"audio","text":"t","name":"x"},{"reason":"a","kind":"audio","text":"u","name":"y"}]})",
         "rule 2 words \"a\" differently"},
    };
    for (const auto& c : cases) {
        const auto table = DeviceKindTable::parse(c.json, QStringLiteral("kinds.json"));
        ASSERT_FALSE(table) << c.json;
        EXPECT_TRUE(table.error().is(BluetoothReason::deviceKindsInvalid));
        EXPECT_TRUE(table.error().message.startsWith(QLatin1String("kinds.json: "))) << c.json;
        EXPECT_TRUE(table.error().message.contains(QString::fromUtf8(c.problem)))
            << c.json << " -> " << table.error().message.toStdString();
    }
}

} // namespace
} // namespace lumivex
