#pragma once

#include "AdvertisementData.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace lumivex {

// A peripheral as the radio reports it: an identifier that stays the same for the same
// device on this machine, the name it advertises, if any, and what else its advertisements
// carried. The advertisement data is shared and replaced (never changed) when it changes,
// so a receiver can tell new data from old by the pointer alone.
struct RadioPeripheral {
    QUuid identifier;
    std::optional<QString> name;
    std::shared_ptr<const AdvertisementData> advertisement; // none: nothing beyond the name
};

} // namespace lumivex
