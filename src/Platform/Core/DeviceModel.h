#pragma once

#include <QString>

namespace lumivex {

// This machine's model as a person would name it: the support mail and the Wi-Fi list (for
// this machine when the network gives it no host name) show it.

// The model name, found once per process: the firmware's product name (DMI on PCs, the
// device tree on boards), else the kernel's machine field put through
// modelNameForIdentifier().
QString deviceModelName();

// The marketing name of a phone or tablet hardware identifier ("iPhone14,5" -> "iPhone 13");
// an identifier the table does not hold comes back as it is.
QString modelNameForIdentifier(const QString& identifier);

// The model the firmware names below `root` ("/" on a running system): empty when it names
// none or only a placeholder.
QString firmwareModelName(const QString& root = QStringLiteral("/"));

} // namespace lumivex
