#pragma once

#include "AudioOutputDevice.h"
#include "AudioReason.h"
#include "LoopingSoundPlayer.h"
#include "OneShotSoundPlayer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

// The machine's sound outputs and players on them: what the app needs of an audio session.
// Main thread only. Failures come back as errors, never as a crash: at once when a player
// cannot be made, later through `onError` when the output or decoder gives up while playing.
class AudioSystem {
  public:
    using ErrorHandler = std::function<void(const Error&)>;

    virtual ~AudioSystem() = default;

    virtual std::vector<AudioOutputDevice> outputs() const = 0;
    // A stopped player of `filePath` on `output`, or on the default output when none is given.
    virtual Result<std::unique_ptr<LoopingSoundPlayer>>
    makePlayer(const QString& filePath, const std::optional<AudioOutputDevice>& output, ErrorHandler onError) = 0;
    // A player of the short sound `filePath` (an uncompressed WAV file) on the default output.
    virtual Result<std::unique_ptr<OneShotSoundPlayer>> makeOneShotPlayer(const QString& filePath,
                                                                          ErrorHandler onError) = 0;

    // "silent" for a sink that plays nothing, anything else for the machine's sound (Qt
    // Multimedia).
    static std::unique_ptr<AudioSystem> create(const QString& spec);
    // $LUMIVEX_AUDIO, else "system".
    static QString defaultSpec();
};

} // namespace lumivex
