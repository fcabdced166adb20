#include "Platform/Bluetooth/BluetoothError.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"

#include "Platform/Core/AppPaths.h"

#include "Support/TestSupport.h"

#include <map>

namespace lumivex {
namespace {

struct Recorder final : CentralManagerDelegate {
    std::vector<CentralManagerState> states;
    std::vector<std::pair<RadioPeripheral, int>> discoveries;
    void centralManagerDidUpdateState(CentralManager& central) override {
        states.push_back(central.state());
        if (central.state() == CentralManagerState::poweredOn) central.scanForPeripherals();
    }
    void centralManagerDidDiscover(CentralManager&, const RadioPeripheral& p, int rssi) override {
        discoveries.emplace_back(p, rssi);
    }
};

using SimulatedRadioTest = testing::VirtualClockTest;

TEST_F(SimulatedRadioTest, PlaysScriptOnTheClockOnlyWhileOnAndScanning) {
    auto script = SimulatedRadioScript::parse(R"({
        "stateChanges": [ { "at": 1.05, "state": "poweredOff" }, { "at": 2.05, "state": "poweredOn" } ],
        "peripherals": [
          { "name": "Buds", "start": 0.1, "interval": 0.5, "rssi": [-50, -60] },
          { "start": 0.2, "interval": 0.5, "until": 0.8, "rssi": -90 } ] })");
    ASSERT_TRUE(script) << script.error().description().toStdString();
    Recorder recorder;
    SimulatedCentralManager radio(recorder, *script);
    EXPECT_TRUE(recorder.states.empty());
    advance(1.0); // Buds at 0.1, 0.6; nameless at 0.2, 0.7
    ASSERT_EQ(recorder.discoveries.size(), 4u);
    EXPECT_EQ(recorder.discoveries[0].first.name, QStringLiteral("Buds"));
    EXPECT_EQ(recorder.discoveries[0].second, -50);
    EXPECT_EQ(recorder.discoveries[1].first.name, std::nullopt);
    EXPECT_EQ(recorder.discoveries[2].second, -60);
    EXPECT_EQ(recorder.discoveries[2].first.identifier, recorder.discoveries[0].first.identifier);
    advance(1.0); // off from 1.05 to 2.05: the 1.1, 1.6 advertisements are lost; "until" ended the other
    EXPECT_EQ(recorder.discoveries.size(), 4u);
    advance(0.1); // back on at 2.05, Buds at 2.1: the readings ran on while nobody listened
    ASSERT_EQ(recorder.discoveries.size(), 5u);
    EXPECT_EQ(recorder.discoveries[4].second, -50);
    EXPECT_EQ(recorder.states, (std::vector{CentralManagerState::poweredOn, CentralManagerState::poweredOff,
                                            CentralManagerState::poweredOn}));
    radio.stopScan();
    advance(1.0);
    EXPECT_EQ(recorder.discoveries.size(), 5u);
}

TEST_F(SimulatedRadioTest, ShippedRoomHasADozenDevicesWithEarbuds) {
    auto script = SimulatedRadioScript::load(paths::resource(QStringLiteral("bluetooth/room.json")));
    ASSERT_TRUE(script) << script.error().description().toStdString();
    EXPECT_EQ(script->peripherals.size(), 12u);
    Recorder recorder;
    SimulatedCentralManager radio(recorder, *script);
    advance(5.2);
    std::map<QUuid, std::optional<QString>> heard;
    for (const auto& [p, rssi] : recorder.discoveries)
        heard[p.identifier] = p.name;
    EXPECT_EQ(heard.size(), 12u);
    bool earbuds = false;
    for (const auto& [id, name] : heard)
        earbuds |= name && name->contains(QStringLiteral("Buds"));
    EXPECT_TRUE(earbuds);
}

TEST(SimulatedRadioScriptTest, RefusesBrokenScriptsNamingTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field; // named in the reason
    };
    const Case cases[] = {
        {"{", "JSON"},
        {"[]", "object"},
        {"{}", "says nothing"},
        {R"({"state":"sleeping"})", "\"state\""},
        {R"({"state":1})", "\"state\""},
        {R"({"stateChanges":{"at":1}})", "\"stateChanges\""},
        {R"({"stateChanges":[{"at":-1,"state":"poweredOff"}]})", "\"stateChanges[0].at\""},
        {R"({"peripherals":{"name":"Buds"}})", "\"peripherals\" must be a list"},
        {R"({"peripherals":["Buds"]})", "\"peripherals[0]\" must be an object"},
        {R"({"peripherals":[{"name":42,"rssi":-50}]})", "\"peripherals[0].name\" must be text"},
        {R"({"peripherals":[{"rssi":-50},{"start":1e12,"rssi":-50}]})", "\"peripherals[1].start\""},
        {R"({"peripherals":[{"interval":0,"rssi":[-1]}]})", "\"peripherals[0].interval\""},
        {R"({"peripherals":[{"interval":-1,"rssi":[-1]}]})", "\"peripherals[0].interval\""},
        {R"({"peripherals":[{"interval":0.0001,"rssi":[-1]}]})", "at least"},
        {R"({"peripherals":[{"start":5,"until":4,"rssi":[-1]}]})", "\"peripherals[0].until\" is before"},
        {R"({"peripherals":[{"name":"Buds"}]})", "\"peripherals[0].rssi\" needs"},
        {R"({"peripherals":[{"rssi":[]}]})", "\"peripherals[0].rssi\" needs"},
        {R"({"peripherals":[{"rssi":["loud"]}]})", "\"peripherals[0].rssi[0]\""},
        {R"({"peripherals":[{"rssi":[-60,-60.5]}]})", "\"peripherals[0].rssi[1]\""},
        {R"({"peripherals":[{"rssi":70000}]})", "\"peripherals[0].rssi\""},
        {R"({"peripherals":[{"id":"not-a-uuid","rssi":-1}]})", "\"peripherals[0].id\""},
        {R"({"peripherals":[{"rsi":-1}]})", "unknown field \"rsi\""},
        {R"({"peripheral":[]})", "unknown field \"peripheral\""},
        {R"({"peripherals":[{"rssi":-1,"manufacturerData":{"0x1FFFF":"00"}}]})", "company identifier"},
        {R"({"peripherals":[{"rssi":-1,"manufacturerData":{"76":"1g"}}]})", "\"peripherals[0].manufacturerData.76\""},
        {R"({"peripherals":[{"rssi":-1,"serviceData":{"tile":"00"}}]})", "\"tile\""},
        {R"({"peripherals":[{"rssi":-1,"serviceUuids":"fd5a"}]})", "\"peripherals[0].serviceUuids\""},
        {R"({"peripherals":[{"rssi":-1,"appearance":70000}]})", "\"peripherals[0].appearance\""},
    };
    for (const Case& c : cases) {
        const auto script = SimulatedRadioScript::parse(c.json, QStringLiteral("room.json"));
        ASSERT_FALSE(script) << c.json;
        EXPECT_TRUE(script.error().is(BluetoothReason::scriptInvalid)) << c.json;
        const QString reason = script.error().description();
        EXPECT_TRUE(reason.startsWith(QLatin1String("room.json: "))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.field))) << c.json << " -> " << reason.toStdString();
    }
    const auto missing = SimulatedRadioScript::load(QStringLiteral("/nonexistent/radio.json"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().is(BluetoothReason::scriptUnreadable));
    EXPECT_TRUE(missing.error().message.contains(QLatin1String("/nonexistent/radio.json")));
}

TEST(SimulatedRadioScriptTest, AdvertisementFieldsAreReadInBluezForm) {
    const auto script = SimulatedRadioScript::parse(R"({ "peripherals": [
        { "rssi": -50, "manufacturerData": { "0x004C": "12 19 10 aa", "117": "01:02" },
          "serviceData": { "FD5A": "0a0b" }, "serviceUuids": [ "feed", "0000110B-0000-1000-8000-00805F9B34FB" ],
          "appearance": 2369 },
        { "rssi": -50 } ] })");
    ASSERT_TRUE(script) << script.error().description().toStdString();
    const auto& data = script->peripherals[0].peripheral.advertisement;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->manufacturerData.at(0x004C), QByteArray::fromHex("121910aa"));
    EXPECT_EQ(data->manufacturerData.at(117), QByteArray::fromHex("0102"));
    EXPECT_EQ(data->serviceData.at(QStringLiteral("0000fd5a-0000-1000-8000-00805f9b34fb")),
              QByteArray::fromHex("0a0b"));
    EXPECT_EQ(data->serviceUuids,
              QStringList({"0000feed-0000-1000-8000-00805f9b34fb", "0000110b-0000-1000-8000-00805f9b34fb"}));
    EXPECT_EQ(data->appearance, 2369);
    EXPECT_FALSE(script->peripherals[1].peripheral.advertisement); // nothing beyond the name
}

} // namespace
} // namespace lumivex
