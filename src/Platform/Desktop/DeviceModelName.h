#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// The machine's marketing model name for the support mail, worked out once per process:
// the model a Linux machine reports about itself (DMI product name on PCs and laptops, the
// device-tree model on boards and Linux phones), else the phone identifier table applied to
// the kernel's machine field.
QString deviceModelName();

// The identifier table: "iPhone14,5" gives "iPhone 13"; an identifier the table does not hold
// is its own name. The simulator identifiers ("i386", "x86_64", "arm64") give "Simulator "
// followed by the look-up of `simulatorIdentifier`, or of "iOS" when there is none.
QString modelNameForIdentifier(const QString& identifier, const std::optional<QString>& simulatorIdentifier);

// The model a Linux machine reports below `root` ("/" normally): the device-tree model, or
// the DMI product name (Lenovo keeps the marketing name in the product version). Vendor
// placeholders ("To Be Filled By O.E.M.", "System Product Name", ...) count as nothing.
std::optional<QString> linuxModelName(const QString& root = QStringLiteral("/"));

} // namespace lumivex
