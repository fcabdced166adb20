#pragma once

#include "AudioSystem.h"

#include <memory>

namespace lumivex {

// Plays nothing and remembers what it was asked: the outputs it pretends to have, which one
// the last player went to and whether that player is playing, and how often
// short sounds were played. A failure can be set up for
// the next players (a refused output, a broken file). For tests and machines without sound.
class SilentAudioSystem final : public AudioSystem {
  public:
    struct Record {
        QString filePath;
        std::optional<AudioOutputDevice> output; // absent: the default output
        bool playing = false;
        int playersMade = 0;
        AudioSystem::ErrorHandler onError;
    };

    explicit SilentAudioSystem(std::vector<AudioOutputDevice> outputs = {});

    std::vector<AudioOutputDevice> outputs() const override { return outputs_; }
    Result<std::unique_ptr<LoopingSoundPlayer>>
    makePlayer(const QString& filePath, const std::optional<AudioOutputDevice>& output, ErrorHandler onError) override;
    Result<std::unique_ptr<OneShotSoundPlayer>> makeOneShotPlayer(const QString& filePath,
                                                                  ErrorHandler onError) override;

    void setOutputs(std::vector<AudioOutputDevice> outputs) { outputs_ = std::move(outputs); }
    // Every later makePlayer fails with this error (none: they succeed again).
    void failPlayers(std::optional<Error> error) { failure_ = std::move(error); }
    // What the newest player does; shared with it, so it reads false once that player is gone.
    const Record& last() const { return *record_; }
    // The same, held: it stays readable after a newer player has replaced it.
    std::shared_ptr<const Record> lastRecord() const { return record_; }
    // Reports a failure of the newest player while it plays, as an output that goes away would.
    void breakPlayback(const Error& error);

    // How often any one-shot player made here was played, and the file of the newest one.
    int oneShotPlays() const { return *oneShotPlays_; }
    const QString& oneShotFile() const { return oneShotFile_; }

  private:
    std::vector<AudioOutputDevice> outputs_;
    std::optional<Error> failure_;
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
    int made_ = 0;
    std::shared_ptr<int> oneShotPlays_ = std::make_shared<int>(0);
    QString oneShotFile_;
};

} // namespace lumivex
