#pragma once

namespace lumivex {

// One sound file on one output, repeated until stopped. Main thread only; dropping the
// player silences it.
class LoopingSoundPlayer {
  public:
    virtual ~LoopingSoundPlayer() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace lumivex
