#include "SilentAudioSystem.h"

namespace lumivex {

namespace {

class SilentPlayer final : public LoopingSoundPlayer {
  public:
    explicit SilentPlayer(std::shared_ptr<SilentAudioSystem::Record> record) : record_(std::move(record)) {}
    ~SilentPlayer() override { record_->playing = false; }
    void play() override { record_->playing = true; }
    void stop() override { record_->playing = false; }
    bool isPlaying() const override { return record_->playing; }

  private:
    std::shared_ptr<SilentAudioSystem::Record> record_;
};

class SilentOneShotPlayer final : public OneShotSoundPlayer {
  public:
    explicit SilentOneShotPlayer(std::shared_ptr<int> plays) : plays_(std::move(plays)) {}
    void play() override { ++*plays_; }

  private:
    std::shared_ptr<int> plays_;
};

} // namespace

SilentAudioSystem::SilentAudioSystem(std::vector<AudioOutputDevice> outputs) : outputs_(std::move(outputs)) {}

Result<std::unique_ptr<LoopingSoundPlayer>>
SilentAudioSystem::makePlayer(const QString& filePath, const std::optional<AudioOutputDevice>& output,
                              ErrorHandler onError) {
    if (failure_) return *failure_;
    // A new record per player: the one before keeps describing the player that still holds it.
    record_ = std::make_shared<Record>();
    record_->filePath = filePath;
    record_->output = output;
    record_->playersMade = ++made_;
    record_->onError = std::move(onError);
    return std::unique_ptr<LoopingSoundPlayer>(std::make_unique<SilentPlayer>(record_));
}

Result<std::unique_ptr<OneShotSoundPlayer>> SilentAudioSystem::makeOneShotPlayer(const QString& filePath,
                                                                                 ErrorHandler) {
    if (failure_) return *failure_;
    oneShotFile_ = filePath;
    return std::unique_ptr<OneShotSoundPlayer>(std::make_unique<SilentOneShotPlayer>(oneShotPlays_));
}

void SilentAudioSystem::breakPlayback(const Error& error) {
    if (record_->onError) record_->onError(error);
}

} // namespace lumivex
