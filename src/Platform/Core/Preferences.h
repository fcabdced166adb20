#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace lumivex {

// A persistent map from text keys to booleans, integers and texts, written to its file at
// every change. A key never written reads as false, 0 or absent. A file that cannot be read
// or parsed gives the defaults and one console line, and is left as it is until the next
// write.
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

  private:
    void load();
    void write();

    QString filePath_;
    mutable std::mutex mutex_;
    QJsonObject values_;
};

} // namespace lumivex
