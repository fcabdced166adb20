#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why a sound cannot be played.
enum class AudioReason {
    noOutput,       // the machine has no sound output (or the chosen one went away)
    missingFile,    // the sound file is not there
    playbackFailed, // the output or the decoder refused the sound
};

template <> struct ErrorReason<AudioReason> { static constexpr auto domain = ErrorDomain::platform; };

} // namespace lumivex
