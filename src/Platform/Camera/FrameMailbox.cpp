#include "FrameMailbox.h"

#include "Platform/Core/Scheduler.h"

namespace lumivex {

std::shared_ptr<FrameMailbox> FrameMailbox::create(Receiver receiver) {
    return std::shared_ptr<FrameMailbox>(new FrameMailbox(std::move(receiver)));
}

void FrameMailbox::put(const QVideoFrame& frame) {
    received_.fetch_add(1);
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        if (waiting_.isValid()) dropped_.fetch_add(1);
        waiting_ = frame;
        if (!posted_) {
            posted_ = true;
            post = true;
        }
    }
    if (post) {
        std::weak_ptr<FrameMailbox> weak = weak_from_this();
        Scheduler::main().post([weak] {
            if (auto self = weak.lock()) self->takeOnMain();
        });
    }
}

void FrameMailbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    waiting_ = QVideoFrame();
}

void FrameMailbox::takeOnMain() {
    QVideoFrame frame;
    {
        std::lock_guard lock(mutex_);
        posted_ = false;
        if (closed_) return;
        frame = std::move(waiting_);
        waiting_ = QVideoFrame();
    }
    if (frame.isValid() && receiver_) receiver_(frame);
}

} // namespace lumivex
