#include "Preferences.h"

#include "AppPaths.h"
#include "Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace lumivex {

namespace {
std::mutex& standardLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Preferences>& standardInstance() {
    static std::shared_ptr<Preferences> p;
    return p;
}
constexpr qint64 kMaxFileBytes = 1 << 20;
} // namespace

Preferences::Preferences(QString filePath) : filePath_(std::move(filePath)) {
    load();
}

std::shared_ptr<Preferences> Preferences::standardPointer() {
    std::lock_guard lock(standardLock());
    auto& p = standardInstance();
    if (!p) p = std::make_shared<Preferences>(QDir(paths::configDir()).filePath(QStringLiteral("preferences.json")));
    return p;
}

Preferences& Preferences::standard() {
    return *standardPointer();
}

void Preferences::installStandard(std::shared_ptr<Preferences> preferences) {
    std::lock_guard lock(standardLock());
    standardInstance() = std::move(preferences);
}

void Preferences::load() {
    QFile file(filePath_);
    if (!file.exists()) return;
    auto fail = [this](const QString& why) {
        console::print(
            QStringLiteral("Preferences could not be read from %1 (%2); using defaults").arg(filePath_, why));
    };
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (file.size() > kMaxFileBytes) return fail(QStringLiteral("file too large"));
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) return fail(error.errorString());
    if (!doc.isObject()) return fail(QStringLiteral("not a JSON object"));
    values_ = doc.object();
}

void Preferences::write() {
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        console::print(QStringLiteral("Preferences could not be written to %1: %2").arg(filePath_, file.errorString()));
        return;
    }
    file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        console::print(QStringLiteral("Preferences could not be written to %1: %2").arg(filePath_, file.errorString()));
    }
}

bool Preferences::boolValue(const QString& key) const {
    std::lock_guard lock(mutex_);
    const auto v = values_.value(key);
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() != 0;
    if (v.isString()) {
        const auto s = v.toString().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s.toInt() != 0;
    }
    return false;
}

int Preferences::integer(const QString& key) const {
    std::lock_guard lock(mutex_);
    const auto v = values_.value(key);
    if (v.isDouble()) return v.toInt();
    if (v.isBool()) return v.toBool() ? 1 : 0;
    if (v.isString()) return v.toString().toInt();
    return 0;
}

std::optional<QString> Preferences::string(const QString& key) const {
    std::lock_guard lock(mutex_);
    const auto v = values_.value(key);
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble());
    return std::nullopt;
}

bool Preferences::contains(const QString& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Preferences::set(const QString& key, bool value) {
    std::lock_guard lock(mutex_);
    values_.insert(key, value);
    write();
}

void Preferences::set(const QString& key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert(key, value);
    write();
}

void Preferences::set(const QString& key, const QString& value) {
    std::lock_guard lock(mutex_);
    values_.insert(key, value);
    write();
}

void Preferences::remove(const QString& key) {
    std::lock_guard lock(mutex_);
    values_.remove(key);
    write();
}

} // namespace lumivex
