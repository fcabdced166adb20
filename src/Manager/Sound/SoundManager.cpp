#include "SoundManager.h"

#include "Platform/Core/Console.h"
#include "Platform/Resources/ResourceBundle.h"

namespace lumivex {

SoundManager::SoundManager(std::shared_ptr<AudioSystem> audio, SoundFile soundFile, SoundFile tickFile)
    : audio_(std::move(audio)), soundFile_(std::move(soundFile)), tickFile_(std::move(tickFile)) {
    if (!soundFile_)
        soundFile_ = [] { return ResourceBundle::soundPath(QStringLiteral("findSound"), QStringLiteral("mp3")); };
    if (!tickFile_) tickFile_ = [] { return ResourceBundle::soundPath(QStringLiteral("tick"), QStringLiteral("wav")); };
}

SoundManager::~SoundManager() {
    *alive_ = false;
}

Error SoundManager::report(Error error) const {
    console::print(QStringLiteral("Error setting audio session or playing sound: ") + error.description());
    return error;
}

bool SoundManager::isPlaying() const {
    return audioPlayer && audioPlayer->isPlaying();
}

Status SoundManager::playSound(const std::optional<QString>& deviceName, std::optional<bool> play) {
    // Stopping needs no output: a headset that went away since the sound started must not
    // leave the old player running.
    if (!play.value_or(false)) {
        if (audioPlayer) audioPlayer->stop();
        audioPlayer.reset();
        return {};
    }
    if (!audio_) return report(Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output")));

    std::optional<AudioOutputDevice> output;
    if (deviceName && !deviceName->isEmpty()) {
        for (const auto& candidate : audio_->outputs()) {
            if (candidate.description.contains(*deviceName)) {
                output = candidate;
                break;
            }
        }
    }

    const auto file = soundFile_();
    if (!file) return report(Error::make(AudioReason::missingFile, QStringLiteral("The finding sound is missing")));

    std::weak_ptr<bool> alive = alive_;
    auto player = audio_->makePlayer(*file, output, [this, alive](const Error& error) {
        if (alive.expired()) return;
        report(error);
        if (audioPlayer) audioPlayer->stop();
        if (onPlaybackError) onPlaybackError(error);
    });
    if (!player) return report(player.error());
    // The new player replaces (and so silences) the one before.
    audioPlayer = std::move(*player);
    audioPlayer->play();
    return {};
}

Status SoundManager::playTick() {
    if (!tickPlayer_) {
        if (!audio_) return report(Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output")));
        const auto file = tickFile_();
        if (!file) return report(Error::make(AudioReason::missingFile, QStringLiteral("The tick sound is missing")));
        std::weak_ptr<bool> alive = alive_;
        auto player = audio_->makeOneShotPlayer(*file, [this, alive](const Error& error) {
            if (alive.expired()) return;
            report(error);
            if (onPlaybackError) onPlaybackError(error);
        });
        if (!player) return report(player.error());
        tickPlayer_ = std::move(*player);
    }
    tickPlayer_->play();
    return {};
}

} // namespace lumivex
