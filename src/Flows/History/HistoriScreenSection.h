#pragma once

#include "Flows/Scanner/WiFiScanner/WiFIScreenSection.h"

namespace lumivex {

// The sections of a stored scan's details: the same two groups, in the same order and looks,
// as the Wi-Fi scan's; only those with devices are shown.
using HistoriScreenSection = WiFIScreenSection;

} // namespace lumivex
