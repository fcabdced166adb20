#include "ProductConfig.h"

#include "AppPaths.h"
#include "Console.h"

#include <QFile>
#include <QJsonDocument>

#include <mutex>

namespace lumivex {

namespace {
std::shared_ptr<ProductConfig>& instance() {
    static std::shared_ptr<ProductConfig> p;
    return p;
}
std::mutex& instanceLock() {
    static std::mutex m;
    return m;
}

QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        console::print(QStringLiteral("Configuration file %1 could not be read: %2").arg(path, error.errorString()));
        return {};
    }
    return doc.object();
}
} // namespace

ProductConfig::ProductConfig() {
    values_ = readObject(paths::resource(QStringLiteral("config/product.json")));
    const QString overridePath = qEnvironmentVariable("LUMIVEX_CONFIG");
    if (!overridePath.isEmpty()) {
        const auto extra = readObject(overridePath);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values_.insert(it.key(), it.value());
    }
}

std::shared_ptr<ProductConfig> ProductConfig::sharedPointer() {
    std::lock_guard lock(instanceLock());
    auto& p = instance();
    if (!p) p = std::make_shared<ProductConfig>();
    return p;
}

ProductConfig& ProductConfig::shared() {
    return *sharedPointer();
}

void ProductConfig::reset() {
    auto fresh = std::make_shared<ProductConfig>();
    std::lock_guard lock(instanceLock());
    instance() = std::move(fresh);
}

QString ProductConfig::value(const QString& key, const QString& fallback) const {
    const auto v = values_.value(key);
    return v.isString() ? v.toString() : fallback;
}

void ProductConfig::set(const QString& key, const QString& value) {
    values_.insert(key, value);
}

bool ProductConfig::setFromAssignment(const QString& assignment) {
    const auto eq = assignment.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    set(assignment.left(eq).trimmed(), assignment.mid(eq + 1));
    return true;
}

QString ProductConfig::userAgent() {
    // Tile servers and Overpass ask for a way to reach whoever runs the client.
    const auto& settings = shared();
    return QStringLiteral("Lumivex/%1 (Linux; +https://%2; %3)")
        .arg(QStringLiteral(LUMIVEX_VERSION),
             settings.value(QStringLiteral("websiteHost"), QStringLiteral("lumivex.app")),
             settings.value(QStringLiteral("supportEmail"), QStringLiteral("support@lumivex.app")));
}

} // namespace lumivex
