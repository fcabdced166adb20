#pragma once

#include "AudioSystem.h"

namespace lumivex {

// The machine's sound through Qt Multimedia: the outputs the sound server lists (PipeWire or
// PulseAudio, which list a connected Bluetooth headset by its name) and a media player that
// repeats a file without end; short sounds through a sound effect, which starts at once. A machine without a sound
// server has no outputs, and making a player then fails with noOutput.
class QtAudioSystem final : public AudioSystem {
  public:
    std::vector<AudioOutputDevice> outputs() const override;
    Result<std::unique_ptr<LoopingSoundPlayer>>
    makePlayer(const QString& filePath, const std::optional<AudioOutputDevice>& output, ErrorHandler onError) override;
    Result<std::unique_ptr<OneShotSoundPlayer>> makeOneShotPlayer(const QString& filePath,
                                                                  ErrorHandler onError) override;
};

} // namespace lumivex
