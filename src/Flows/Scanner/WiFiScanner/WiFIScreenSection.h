#pragma once

#include "UI/Controls/ResultGroup.h"

namespace lumivex {

// The two sections of the Wi-Fi result list, always both, in this order.
enum class WiFIScreenSection { myDevices, otherDevices };

inline ResultGroup resultGroup(WiFIScreenSection section) {
    return section == WiFIScreenSection::myDevices ? ResultGroup::favorite : ResultGroup::suspicious;
}

} // namespace lumivex
