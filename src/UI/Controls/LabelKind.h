#pragma once

namespace lumivex {

// The kinds of label in the information rows of the detail views. `value` and
// `detailValue` look the same; the views use `detailValue` for the device identifier.
enum class LabelKind { title, value, detailValue };

} // namespace lumivex
