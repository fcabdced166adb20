#pragma once

namespace lumivex {

enum class TorchMode { off, on, automatic };

} // namespace lumivex
