#pragma once

#include "Manager/Devices/DeviceVerdict.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// How much a found device matters to a person looking for hidden cameras and trackers, most
// first: a likely camera or a tracker, a possible camera, a device nothing is known about, a
// kind known to be harmless (headphones, speakers).
enum class RiskClass { likely, possible, unknown, harmless };

// The class of a Bluetooth device's kind: a tracker is as likely as it gets over the radio,
// a camera is only ever a possible one (the advertisement cannot prove it).
RiskClass riskClass(std::optional<DeviceKind> kind);

// What a result row is ranked by: its class, then the distance (known and near first), then
// its identifier, so that the same devices come in the same order on every run.
struct RiskRank {
    RiskClass risk = RiskClass::unknown;
    std::optional<double> distance; // metres
    QString key;                    // the full identifier
};

// The order of results, risk first.
bool ranksBefore(const RiskRank& a, const RiskRank& b);

// The display order of `rows` (indices into it) while the user looks at a list: rows already
// shown, in `shownKeys` order, keep their order among themselves, and each newcomer goes in
// before the first row it ranks before (at the end when there is none). With nothing shown
// it is the full order of ranksBefore; a key shown earlier but no longer among `rows` is left
// out.
std::vector<std::size_t> placeRows(const std::vector<QString>& shownKeys, const std::vector<RiskRank>& rows);

} // namespace lumivex
