#include "QtAudioSystem.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace lumivex {

namespace {

class QtLoopingSoundPlayer final : public LoopingSoundPlayer {
  public:
    QtLoopingSoundPlayer(const QString& filePath, const QAudioDevice& device, AudioSystem::ErrorHandler onError)
        : player_(new QMediaPlayer), output_(new QAudioOutput(device, player_)) {
        player_->setAudioOutput(output_);
        player_->setLoops(QMediaPlayer::Infinite);
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [onError = std::move(onError)](QMediaPlayer::Error, const QString& text) {
                             if (onError)
                                 onError(Error::make(AudioReason::playbackFailed,
                                                     QStringLiteral("The sound could not be played"), text));
                         });
        player_->setSource(QUrl::fromLocalFile(filePath));
    }
    ~QtLoopingSoundPlayer() override {
        if (player_) {
            player_->stop();
            delete player_.data();
        }
    }

    void play() override {
        if (player_) player_->play();
    }
    void stop() override {
        if (player_) player_->stop();
    }
    bool isPlaying() const override { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

  private:
    QPointer<QMediaPlayer> player_;
    QAudioOutput* output_;
};

// A sound effect keeps the decoded file and starts it without the media player's delay.
class QtOneShotSoundPlayer final : public OneShotSoundPlayer {
  public:
    QtOneShotSoundPlayer(const QString& filePath, const QAudioDevice& device, AudioSystem::ErrorHandler onError)
        : effect_(new QSoundEffect(device)) {
        QSoundEffect* effect = effect_;
        QObject::connect(effect_, &QSoundEffect::statusChanged, effect_, [effect, onError = std::move(onError)] {
            if (effect->status() == QSoundEffect::Error && onError)
                onError(Error::make(AudioReason::playbackFailed, QStringLiteral("The sound could not be played"),
                                    effect->source().toLocalFile()));
        });
        effect_->setSource(QUrl::fromLocalFile(filePath));
    }
    ~QtOneShotSoundPlayer() override {
        if (effect_) {
            effect_->stop();
            delete effect_.data();
        }
    }
    void play() override {
        if (effect_) effect_->play();
    }

  private:
    QPointer<QSoundEffect> effect_;
};

} // namespace

std::vector<AudioOutputDevice> QtAudioSystem::outputs() const {
    std::vector<AudioOutputDevice> list;
    for (const QAudioDevice& device : QMediaDevices::audioOutputs())
        list.push_back({device.id(), device.description()});
    return list;
}

Result<std::unique_ptr<LoopingSoundPlayer>> QtAudioSystem::makePlayer(const QString& filePath,
                                                                      const std::optional<AudioOutputDevice>& output,
                                                                      ErrorHandler onError) {
    if (!QFileInfo(filePath).isFile())
        return Error::make(AudioReason::missingFile, QStringLiteral("The sound file is missing"), filePath);
    QAudioDevice device;
    if (output) {
        for (const QAudioDevice& candidate : QMediaDevices::audioOutputs())
            if (candidate.id() == output->id) device = candidate;
        if (device.isNull())
            return Error::make(AudioReason::noOutput, QStringLiteral("The sound output is gone"), output->description);
    } else {
        device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output"));
    }
    return std::unique_ptr<LoopingSoundPlayer>(
        std::make_unique<QtLoopingSoundPlayer>(filePath, device, std::move(onError)));
}

Result<std::unique_ptr<OneShotSoundPlayer>> QtAudioSystem::makeOneShotPlayer(const QString& filePath,
                                                                             ErrorHandler onError) {
    if (!QFileInfo(filePath).isFile())
        return Error::make(AudioReason::missingFile, QStringLiteral("The sound file is missing"), filePath);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output"));
    return std::unique_ptr<OneShotSoundPlayer>(
        std::make_unique<QtOneShotSoundPlayer>(filePath, device, std::move(onError)));
}

} // namespace lumivex
