#pragma once

#include "Platform/Audio/AudioSystem.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivex {

// Plays the finding sound ("findSound.mp3") in a loop, at the system volume, until it is
// stopped. When a sound output is named like the device being looked for (a connected
// headset or earbud) the sound goes there, so it comes from the device itself; otherwise it
// goes to the default output. Besides it, the finder's tick ("tick.wav"): one short click on
// the default output at each playTick(). Main thread only.
class SoundManager {
  public:
    // Where the sound file is; by default the app's resource "findSound" of type "mp3".
    using SoundFile = std::function<std::optional<QString>()>;

    // `tickFile` by default the app's resource "tick" of type "wav".
    explicit SoundManager(std::shared_ptr<AudioSystem> audio, SoundFile soundFile = {}, SoundFile tickFile = {});
    ~SoundManager();

    // `play` true starts the sound, through the output named like `deviceName` when there is
    // one; false or absent stops it. A sound that cannot be played prints
    // "Error setting audio session or playing sound: " and the reason, and returns that
    // error; nothing else changes.
    Status playSound(const std::optional<QString>& deviceName, std::optional<bool> play);
    bool isPlaying() const;

    // One tick. The player is made at the first tick and kept; a tick that cannot be played
    // prints the same console line and returns the error (the next tries again), and one that
    // fails while it sounds goes to `onPlaybackError` as the finding sound does.
    Status playTick();

    // Told when the sound (or the tick) stops by itself because its output or decoder failed (after the
    // console line).
    std::function<void(const Error&)> onPlaybackError;

    std::unique_ptr<LoopingSoundPlayer> audioPlayer;

  private:
    Error report(Error error) const;

    std::shared_ptr<AudioSystem> audio_;
    SoundFile soundFile_;
    SoundFile tickFile_;
    std::unique_ptr<OneShotSoundPlayer> tickPlayer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
