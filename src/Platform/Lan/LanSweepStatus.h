#pragma once

namespace lumivex {

// How a sweep that ran to its end went.
enum class LanSweepStatus {
    completed, // every address of the subnet was probed
    truncated, // the subnet was too large; only the slice around this machine was probed
};

} // namespace lumivex
