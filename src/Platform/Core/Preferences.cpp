#include "Preferences.h"

#include "AppPaths.h"
#include "Console.h"
#include "LocalFile.h"

#include <QDateTime>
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
} // namespace

Preferences::Preferences(QString filePath) : filePath_(std::move(filePath)) {
    loaded_ = load();
    if (!loaded_) {
        console::print(QStringLiteral("Preferences could not be read from %1: %2 Using defaults.")
                           .arg(filePath_, loaded_.error().description()));
        unreadable_ = Unreadable::mustKeepAside;
    }
}

Status Preferences::loadStatus() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

std::optional<QString> Preferences::keptAsidePath() const {
    std::lock_guard lock(mutex_);
    return keptAside_;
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

Status Preferences::load() {
    auto bytes = LocalFile::read(filePath_, maxFileBytes);
    if (!bytes) {
        const Error& error = bytes.error();
        if (error.is(LocalFileReason::missing)) return {};
        if (error.is(LocalFileReason::tooLarge))
            return Error::make(PreferencesReason::tooLarge, QStringLiteral("The file is too large."), error.message);
        return Error::make(PreferencesReason::unreadable, QStringLiteral("The file cannot be read."), error.message);
    }
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Error::make(PreferencesReason::damaged, QStringLiteral("The file is damaged."),
                           QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        return Error::make(PreferencesReason::notAnObject, QStringLiteral("The file holds no preferences."),
                           QStringLiteral("not a JSON object"));
    values_ = doc.object();
    return {};
}

// Called with the mutex held, before the first write.
Status Preferences::keepUnreadableFileAside() {
    if (!QFileInfo::exists(filePath_)) return {};
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = filePath_ + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = filePath_ + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(filePath_, aside))
        return Error::make(PreferencesReason::cannotKeep,
                           QStringLiteral("The unreadable preferences file %1 could not be moved aside, so the new "
                                          "preferences are not saved over it.")
                               .arg(filePath_),
                           aside);
    keptAside_ = aside;
    return {};
}

void Preferences::write() {
    if (unreadable_ == Unreadable::mustKeepAside) {
        if (auto kept = keepUnreadableFileAside(); !kept) {
            // Said once; the values stay in memory for this run.
            console::print(kept.error().description());
            unreadable_ = Unreadable::cannotKeepAside;
        } else {
            unreadable_ = Unreadable::keptAside;
            if (keptAside_)
                console::print(QStringLiteral("The unreadable preferences file was kept as %1; new preferences "
                                              "start from the defaults in %2.")
                                   .arg(*keptAside_, filePath_));
        }
    }
    if (unreadable_ == Unreadable::cannotKeepAside) return;
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    Status written;
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented)) < 0 ||
        !file.commit()) {
        written =
            Error::make(PreferencesReason::cannotWrite,
                        QStringLiteral("Preferences could not be written to %1.").arg(filePath_), file.errorString());
    }
    if (!written) console::print(written.error().description());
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
