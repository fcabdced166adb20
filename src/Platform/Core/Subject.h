#pragma once

#include "Cancellable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace lumivex {

// Publishes values to every subscriber, synchronously, on the caller's thread (the main
// thread in this app). It never fails and keeps no value: a subscriber only sees what is
// sent after it subscribed. Subscribers may unsubscribe, or subscribe others, while a
// value is being delivered.
template <typename T> class PassthroughSubject {
  public:
    using Receiver = std::function<void(const T&)>;

    PassthroughSubject() : state_(std::make_shared<State>()) {}

    [[nodiscard]] AnyCancellable sink(Receiver receiver) {
        const auto id = state_->nextId++;
        state_->receivers.emplace(id, std::make_shared<Receiver>(std::move(receiver)));
        std::weak_ptr<State> weak = state_;
        return AnyCancellable([weak, id] {
            if (auto s = weak.lock()) s->receivers.erase(id);
        });
    }

    void send(const T& value) {
        // Snapshot so that (un)subscribing during delivery is safe; a receiver removed
        // during delivery is not called afterwards.
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Receiver>>> snapshot(state_->receivers.begin(),
                                                                                  state_->receivers.end());
        for (auto& [id, receiver] : snapshot) {
            if (state_->receivers.count(id)) (*receiver)(value);
        }
    }

    std::size_t subscriberCount() const { return state_->receivers.size(); }

  private:
    struct State {
        std::uint64_t nextId = 0;
        std::map<std::uint64_t, std::shared_ptr<Receiver>> receivers;
    };
    std::shared_ptr<State> state_;
};

// Like PassthroughSubject, but holds a current value that a new subscriber receives at once.
template <typename T> class CurrentValueSubject {
  public:
    explicit CurrentValueSubject(T initial) : value_(std::move(initial)) {}

    [[nodiscard]] AnyCancellable sink(typename PassthroughSubject<T>::Receiver receiver) {
        auto copy = receiver;
        auto c = subject_.sink(std::move(receiver));
        copy(value_);
        return c;
    }
    void send(T value) {
        value_ = std::move(value);
        subject_.send(value_);
    }
    const T& value() const { return value_; }

  private:
    T value_;
    PassthroughSubject<T> subject_;
};

} // namespace lumivex
