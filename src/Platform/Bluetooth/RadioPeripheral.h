#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace lumivex {

// A peripheral as the radio reports it: an identifier that stays the same for the same
// device on this machine, and the name it advertises, if any.
struct RadioPeripheral {
    QUuid identifier;
    std::optional<QString> name;
};

} // namespace lumivex
