// fuzz-sources: src/Manager/Bluetooth/DeviceKindTable.cpp src/Manager/Devices/DeviceVerdict.cpp
// fuzz-sources: src/Platform/Bluetooth/AdvertisementData.cpp src/Platform/Bluetooth/BluetoothError.cpp
// fuzz-sources: src/Platform/Core/LocalFile.cpp src/Platform/Core/AppPaths.cpp src/Platform/Core/Console.cpp
// fuzz-packages: Qt6Core
// fuzz-options: -max_len=1024
//
// libFuzzer target for what a Bluetooth device advertises, judged against the shipped
// device-kinds rules: manufacturer data, service data, service UUIDs, appearance and name,
// all chosen by whoever broadcasts. The input is cut into those fields. A verdict names a
// reason for every kind it gives, only reasons of the table, and the same advertisement is
// judged the same way again. The text forms BlueZ and scripts use (hex bytes, UUIDs, company
// identifiers) are read from the same bytes.
#include "FuzzSupport.h"

#include "Manager/Bluetooth/DeviceKindTable.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QSet>

#include <cstddef>
#include <cstdint>

using namespace lumivex;

namespace {

QByteArray bytes(FuzzedDataProvider& in, std::size_t most) {
    const auto v = in.ConsumeBytes<char>(in.ConsumeIntegralInRange<std::size_t>(0, most));
    return QByteArray(v.data(), qsizetype(v.size()));
}

QString uuidFrom(FuzzedDataProvider& in) {
    // Mostly 16-bit UUIDs of the Bluetooth base, as real advertisements carry.
    if (in.ConsumeBool())
        return AdvertisementData::normalizedUuid(QString::number(in.ConsumeIntegral<std::uint16_t>(), 16));
    return AdvertisementData::normalizedUuid(QString::fromUtf8(bytes(in, 40)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    static const auto table = DeviceKindTable::shipped();
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        for (const auto& rule : table->rules())
            all.insert(rule.reason.code);
        return all;
    }();
    FuzzedDataProvider in(data, size);
    AdvertisementData ad;
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
        ad.manufacturerData[in.ConsumeIntegral<std::uint16_t>()] = bytes(in, 31);
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
        if (const QString uuid = uuidFrom(in); !uuid.isEmpty()) ad.serviceData[uuid] = bytes(in, 31);
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
        if (const QString uuid = uuidFrom(in); !uuid.isEmpty()) ad.serviceUuids << uuid;
    if (in.ConsumeBool()) ad.appearance = in.ConsumeIntegral<std::uint16_t>();
    std::optional<QString> name;
    if (in.ConsumeBool()) name = QString::fromUtf8(bytes(in, 248));

    const DeviceVerdict verdict = table->classify(name, ad.isEmpty() ? nullptr : &ad);
    fuzz::check((verdict.kind == DeviceKind::unknown) == verdict.reasons.empty());
    for (const auto& reason : verdict.reasons)
        fuzz::check(codes.contains(reason.code));
    const DeviceVerdict again = table->classify(name, ad.isEmpty() ? nullptr : &ad);
    fuzz::check(again.kind == verdict.kind && again.reasons.size() == verdict.reasons.size());

    const QString text = QString::fromUtf8(bytes(in, 200));
    if (const auto parsed = AdvertisementData::hexBytes(text)) fuzz::check(parsed->size() * 2 <= text.size());
    const QString uuid = AdvertisementData::normalizedUuid(text);
    fuzz::check(uuid.isEmpty() || (uuid.size() == 36 && uuid == uuid.toLower()));
    (void)AdvertisementData::companyIdentifier(text);
    return 0;
}
