#include "MediaFileSource.h"

#include "FrameMailbox.h"

#include "Platform/Core/Console.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

namespace lumivex {

MediaFileSource::MediaFileSource(QString path) : path_(std::move(path)) {}

MediaFileSource::~MediaFileSource() {
    if (mailbox_) mailbox_->close();
    if (player_) player_->stop();
}

void MediaFileSource::start() {
    if (running_) return;
    running_ = true;
    const QFileInfo info(path_);
    if (!info.isFile() || !info.isReadable()) {
        console::print(QStringLiteral("Camera file cannot be read: ") + path_);
        reportProblem(CaptureProblem::fileUnreadable);
        return;
    }
    mailbox_ = FrameMailbox::create([this](const QVideoFrame& frame) { deliver(frame); });
    player_ = std::make_unique<QMediaPlayer>();
    sink_ = std::make_unique<QVideoSink>();
    // The media back end may hand frames over on its own streaming thread.
    std::weak_ptr<FrameMailbox> weak = mailbox_;
    QObject::connect(
        sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
        [weak](const QVideoFrame& frame) {
            if (auto box = weak.lock()) box->put(frame);
        },
        Qt::DirectConnection);
    // The player lives on the main thread and reports its errors there.
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this](QMediaPlayer::Error, const QString& message) {
                         console::print(QStringLiteral("Camera file error: ") + message);
                         reportProblem(CaptureProblem::fileUnreadable);
                     });
    player_->setVideoOutput(sink_.get());
    player_->setLoops(QMediaPlayer::Infinite);
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // Playback is asynchronous: decoding runs on the media back end's own threads.
    player_->play();
}

void MediaFileSource::stop() {
    if (player_) player_->stop();
    running_ = false;
}

} // namespace lumivex
