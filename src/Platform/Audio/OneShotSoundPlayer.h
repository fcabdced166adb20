#pragma once

namespace lumivex {

// One short sound file on one output, played from its start at every play(), over a play
// still sounding. For clicks and ticks that come faster than a media player starts. Main
// thread only; dropping the player silences it.
class OneShotSoundPlayer {
  public:
    virtual ~OneShotSoundPlayer() = default;
    virtual void play() = 0;
};

} // namespace lumivex
