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
    QString error;
    auto script = SimulatedRadioScript::parse(R"({
        "stateChanges": [ { "at": 1.05, "state": "poweredOff" }, { "at": 2.05, "state": "poweredOn" } ],
        "peripherals": [
          { "name": "Buds", "start": 0.1, "interval": 0.5, "rssi": [-50, -60] },
          { "start": 0.2, "interval": 0.5, "until": 0.8, "rssi": -90 } ] })",
                                              &error);
    ASSERT_TRUE(script) << error.toStdString();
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
    QString error;
    auto script = SimulatedRadioScript::load(paths::resource(QStringLiteral("bluetooth/room.json")), &error);
    ASSERT_TRUE(script) << error.toStdString();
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

TEST(SimulatedRadioScriptTest, RejectsBrokenScriptsWithAReason) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{", "JSON"},
        {"[]", "object"},
        {R"({"state":"sleeping"})", "sleeping"},
        {R"({"peripherals":[{"interval":0,"rssi":[-1]}]})", "interval"},
        {R"({"peripherals":[{"interval":-1,"rssi":[-1]}]})", "interval"},
        {R"({"peripherals":[{"rssi":[]}]})", "rssi"},
        {R"({"peripherals":[{"rssi":["loud"]}]})", "rssi"},
        {R"({"peripherals":[{"id":"not-a-uuid","rssi":-1}]})", "id"},
    };
    for (const auto& [json, word] : cases) {
        QString error;
        EXPECT_FALSE(SimulatedRadioScript::parse(json, &error)) << json;
        EXPECT_TRUE(error.contains(QLatin1String(word))) << json << " -> " << error.toStdString();
    }
}

} // namespace
} // namespace lumivex
