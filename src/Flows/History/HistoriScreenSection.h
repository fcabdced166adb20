#pragma once

#include "UI/Controls/ResultGroup.h"

namespace lumivex {

// The sections of a stored scan's details; only those with devices are shown, in this order.
enum class HistoriScreenSection { myDevices, otherDevices };

inline ResultGroup resultGroup(HistoriScreenSection section) {
    return section == HistoriScreenSection::myDevices ? ResultGroup::favorite : ResultGroup::suspicious;
}

} // namespace lumivex
