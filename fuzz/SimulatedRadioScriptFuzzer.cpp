// fuzz-sources: src/Platform/Bluetooth/SimulatedRadioScript.cpp src/Platform/Bluetooth/BluetoothError.cpp
// fuzz-sources: src/Platform/Bluetooth/AdvertisementData.cpp src/Platform/Bluetooth/CentralManagerState.cpp
// fuzz-sources: src/Platform/Core/LocalFile.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=16384
//
// libFuzzer target for the simulated radio's script (`--radio sim:FILE`), a file anyone may
// hand the app. A script it accepts can be played: every time is within a day, every interval
// at least the shortest, every peripheral has a signal strength to give.
#include "FuzzSupport.h"

#include "Platform/Bluetooth/SimulatedRadioScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto script = SimulatedRadioScript::parse(json, QStringLiteral("fuzz.json"));
    if (!script) {
        fuzz::check(script.error().description().startsWith(QLatin1String("fuzz.json")));
        return 0;
    }
    for (const auto& change : script->stateChanges)
        fuzz::check(std::isfinite(change.at) && change.at >= 0 && change.at <= SimulatedRadioScript::longestTime);
    for (const auto& p : script->peripherals) {
        fuzz::check(!p.rssi.empty());
        fuzz::check(p.start >= 0 && p.start <= SimulatedRadioScript::longestTime);
        fuzz::check(p.interval >= SimulatedRadioScript::shortestInterval &&
                    p.interval <= SimulatedRadioScript::longestTime);
        fuzz::check(!p.until || *p.until >= p.start);
        fuzz::check(!p.peripheral.identifier.isNull());
        if (p.peripheral.advertisement) fuzz::check(!p.peripheral.advertisement->isEmpty());
    }
    return 0;
}
