#pragma once

#include <QString>

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace lumivex {

// The subsystem an error comes from. Each has its own reason enumeration, tied to its domain
// with ErrorReason below, so `error.is(LanScanReason::notLocalNetwork)` cannot mix them up.
enum class ErrorDomain {
    store,
    preferences,
    http,
    overpass,
    lan,
    evidence, // what a host or device probably is (camera rules, evidence probes)
    bluetooth,
    location,
    camera,
    remoteConfig,
    map,
    platform, // opening URLs, mail, sharing, sound and the other desktop hand-offs
    file,     // reading a local file (LocalFile)
    config,   // the product settings (ProductConfig)
};

// Ties a reason enumeration to its domain:
//     template <> struct ErrorReason<LanScanReason> { static constexpr auto domain = ErrorDomain::lan; };
template <class Reason> struct ErrorReason;

// What went wrong. `message` is one sentence a user may read (on a screen, on the command
// line; the console line's text after its fixed prefix); `detail` adds what a developer needs
// (the file, a status code, a byte offset) and is never shown alone.
struct Error {
    ErrorDomain domain = ErrorDomain::platform;
    int code = 0;
    QString message;
    QString detail;
    int number = 0; // a figure that goes with the reason, such as the HTTP status

    template <class Reason> static Error make(Reason reason, QString message, QString detail = {}, int number = 0) {
        return Error{ErrorReason<Reason>::domain, static_cast<int>(reason), std::move(message), std::move(detail),
                     number};
    }
    template <class Reason> bool is(Reason reason) const {
        return domain == ErrorReason<Reason>::domain && code == static_cast<int>(reason);
    }
    template <class Reason> Reason reason() const {
        assert(domain == ErrorReason<Reason>::domain);
        return static_cast<Reason>(code);
    }
    // The message, with the detail in parentheses when there is one: for console lines.
    QString description() const { return detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + u')'; }
};

// A value or the error that stopped it, returned (never thrown) across subsystems.
//     Result<Config> load();   if (!r) show(r.error()); else use(*r);
template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

// Success without a value, or the error.
template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

} // namespace lumivex
