#pragma once

#include "Manager/Devices/DeviceVerdict.h"

#include "Platform/Bluetooth/AdvertisementData.h"
#include "Platform/Core/Result.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumivex {

// Our own table of what advertisements give a device away: trackers (Find My frames,
// Samsung, Tile and similar tags), camera modules and Wi-Fi camera set-up beacons, headphones
// and speakers, names typical of mini cameras. It lives in resources/bluetooth/device-kinds.json,
// one rule per piece of evidence, so that a new tag or module is one entry:
//
//   { "rules": [
//       { "reason": "findMyOfflineFinding",           // stable code: the catalogue's key suffix
//         "kind": "tracker",                          // tracker, camera or audio
//         "text": "Sends Find My offline-finding frames",   // stable English wording
//         "manufacturer": "0x004C", "dataPrefix": "12",     // conditions, all of which must hold:
//         "note": "free text for the reader" } ] }          //   see Rule
//
// A device is of the most serious kind any of its rules gives (tracker, then camera, then
// audio), with every matching rule's reason. Immutable once made, so it can be shared.
class DeviceKindTable {
  public:
    struct Rule {
        DeviceReason reason;
        DeviceKind kind = DeviceKind::unknown;
        // "manufacturer": data under this company identifier.
        std::optional<std::uint16_t> manufacturer;
        // "serviceData": data under this service UUID.
        QString serviceData;
        // "serviceUuid" (one or a list): any of them listed, or carrying service data.
        QStringList serviceUuids;
        // "dataPrefix" (one or a list, hex): the manufacturer's data, else the service data,
        // starts with one of them.
        std::vector<QByteArray> dataPrefixes;
        // "appearance": one value or [lowest, highest].
        std::optional<std::pair<std::uint16_t, std::uint16_t>> appearance;
        // "name": a regular expression found in the advertised name, ignoring case.
        std::optional<QRegularExpression> name;

        bool matches(const std::optional<QString>& advertisedName, const AdvertisementData* data) const;
    };

    // No rules: every device is unknown.
    DeviceKindTable() = default;

    // A table, or why not (BluetoothReason::deviceKindsInvalid), naming `source` and the rule.
    static Result<DeviceKindTable> parse(const QByteArray& json, const QString& source);
    static Result<DeviceKindTable> load(const QString& path);
    static constexpr qint64 maxFileBytes = 4 << 20;
    // The table shipped in the resources. One that cannot be used leaves every device
    // unknown and says why on the console: the scan itself still works.
    static std::shared_ptr<const DeviceKindTable> shipped();

    DeviceVerdict classify(const std::optional<QString>& advertisedName, const AdvertisementData* data) const;

    const std::vector<Rule>& rules() const { return rules_; }

  private:
    std::vector<Rule> rules_;
};

} // namespace lumivex
