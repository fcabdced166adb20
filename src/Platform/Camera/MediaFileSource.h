#pragma once

#include "CaptureSource.h"

#include <QString>

#include <memory>

class QMediaPlayer;
class QVideoSink;

namespace lumivex {

class FrameMailbox;

// Plays a video file in a loop as if it were the camera. The file has no torch and needs no
// permission.
class MediaFileSource final : public TorchlessCaptureSource {
  public:
    explicit MediaFileSource(QString path);
    ~MediaFileSource() override;

    void start() override;
    void stop() override;
    bool isRunning() const override { return running_; }

  private:
    QString path_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QVideoSink> sink_;
    std::shared_ptr<FrameMailbox> mailbox_;
    bool running_ = false;
};

} // namespace lumivex
