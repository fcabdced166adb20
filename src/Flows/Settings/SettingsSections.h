#pragma once

#include "ContentOption.h"

#include <vector>

namespace lumivex {

// A section of the settings list. There is one kind: a run of entries.
struct SettingsSections {
    std::vector<ContentOption> options;
    friend bool operator==(const SettingsSections&, const SettingsSections&) = default;
};

} // namespace lumivex
