#pragma once

#include <QVideoFrame>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace lumivex {

// Hands video frames from a capture thread to the main thread. Only the newest frame waits:
// one that arrives before the main thread took the previous one replaces it and is counted
// as dropped, so a slow main thread never builds a backlog of frames.
class FrameMailbox : public std::enable_shared_from_this<FrameMailbox> {
  public:
    using Receiver = std::function<void(const QVideoFrame&)>;

    // `receiver` runs on the main thread (through the scheduler).
    static std::shared_ptr<FrameMailbox> create(Receiver receiver);

    // Safe from any thread.
    void put(const QVideoFrame& frame);
    // Stops delivery; a frame still waiting is discarded.
    void close();

    std::uint64_t received() const { return received_.load(); }
    std::uint64_t dropped() const { return dropped_.load(); }

  private:
    explicit FrameMailbox(Receiver receiver) : receiver_(std::move(receiver)) {}
    void takeOnMain();

    Receiver receiver_;
    std::mutex mutex_;
    QVideoFrame waiting_;
    bool posted_ = false;
    bool closed_ = false;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

} // namespace lumivex
