#pragma once

#include "Result.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace lumivex {

// Why the preferences file could not be used.
enum class PreferencesReason {
    unreadable,  // the file exists but cannot be opened
    tooLarge,    // larger than any preferences file this app writes
    damaged,     // not JSON (garbage, cut short)
    notAnObject, // JSON, but not an object of values
    cannotWrite, // the new file could not be written
    cannotKeep,  // the unreadable file could not be moved aside, so nothing is written over it
};

template <> struct ErrorReason<PreferencesReason> { static constexpr auto domain = ErrorDomain::preferences; };

// A persistent map from text keys to booleans, integers and texts, written to its file at
// every change. A key never written reads as false, 0 or absent.
//
// A file that cannot be read or parsed gives the defaults and one console line. It is the
// user's data (the onboarding flag, the counters), so it is never written over: before the
// first write it is moved aside as "<file>.corrupt-<date>", with one console line that says
// so; if it cannot be moved, nothing is written at all.
class Preferences {
  public:
    explicit Preferences(QString filePath);

    // The process-wide store: "preferences.json" in the user's config folder, unless a
    // test or the command line installed another.
    static Preferences& standard();
    static std::shared_ptr<Preferences> standardPointer();
    static void installStandard(std::shared_ptr<Preferences> preferences);

    bool boolValue(const QString& key) const;
    int integer(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    bool contains(const QString& key) const;

    void set(const QString& key, bool value);
    void set(const QString& key, int value);
    void set(const QString& key, const QString& value);
    void set(const QString& key, const char* value) { set(key, QString::fromUtf8(value)); }
    void remove(const QString& key);

    QString filePath() const { return filePath_; }
    // Why the file could not be read when this object was made; success when it was read or
    // did not exist yet.
    Status loadStatus() const;
    // Where the unreadable file was moved aside, once it has been.
    std::optional<QString> keptAsidePath() const;

    static constexpr qint64 maxFileBytes = 1 << 20;

  private:
    Status load();
    Status keepUnreadableFileAside();
    void write();

    QString filePath_;
    mutable std::mutex mutex_;
    QJsonObject values_;
    Status loaded_;
    enum class Unreadable { none, mustKeepAside, keptAside, cannotKeepAside };
    Unreadable unreadable_ = Unreadable::none;
    std::optional<QString> keptAside_;
};

} // namespace lumivex
