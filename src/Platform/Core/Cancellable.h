#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

// A shared flag that a scheduled task or a subscription checks before it runs.
class CancelToken {
  public:
    void cancel() { cancelled_.store(true, std::memory_order_release); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

  private:
    std::atomic<bool> cancelled_{false};
};

// Handle to a delay or a repeating timer. Dropping it does not cancel: call cancel()
// (a timer's invalidate). Copies share the same token.
class TimerHandle {
  public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<CancelToken> token) : token_(std::move(token)) {}
    void cancel() const {
        if (token_) token_->cancel();
    }
    bool isValid() const { return token_ && !token_->isCancelled(); }
    explicit operator bool() const { return isValid(); }

  private:
    std::shared_ptr<CancelToken> token_;
};

// A subscription that ends when the last copy of it is destroyed or cancel() is called.
class AnyCancellable {
  public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> onCancel) : state_(std::make_shared<State>(std::move(onCancel))) {}
    void cancel() const {
        if (state_) state_->cancel();
    }

  private:
    struct State {
        explicit State(std::function<void()> f) : onCancel(std::move(f)) {}
        ~State() { cancel(); }
        void cancel() {
            if (onCancel) {
                auto f = std::move(onCancel);
                onCancel = nullptr;
                f();
            }
        }
        std::function<void()> onCancel;
    };
    std::shared_ptr<State> state_;
};

// A screen's or view model's set of subscriptions: they end together with it.
class CancelBag {
  public:
    void insert(AnyCancellable c) { items_.push_back(std::move(c)); }
    void cancelAll() {
        for (auto& c : items_)
            c.cancel();
        items_.clear();
    }
    std::size_t size() const { return items_.size(); }

  private:
    std::vector<AnyCancellable> items_;
};

inline void store(AnyCancellable c, CancelBag& bag) {
    bag.insert(std::move(c));
}

} // namespace lumivex
