#include "ProductConfig.h"

#include "AppPaths.h"
#include "Console.h"
#include "LocalFile.h"
#include "UntrustedText.h"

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

// The settings of one file; those that cannot be used are left out, each with one line.
QJsonObject readObject(const QString& path, bool sayWhenMissing) {
    const auto bytes = LocalFile::read(path, ProductConfig::maxFileBytes);
    if (!bytes) {
        if (sayWhenMissing || !bytes.error().is(LocalFileReason::missing))
            console::print(QStringLiteral("Configuration file not used: ") + bytes.error().description());
        return {};
    }
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        console::print(QStringLiteral("Configuration file %1 could not be read: %2")
                           .arg(path, error.error != QJsonParseError::NoError ? error.errorString()
                                                                              : QStringLiteral("not a JSON object")));
        return {};
    }
    QJsonObject values = doc.object();
    for (auto it = values.begin(); it != values.end();) {
        const Status usable =
            it.value().isString() ? ProductConfig::checkValue(it.key(), it.value().toString(), path) : Status();
        if (usable) {
            ++it;
            continue;
        }
        console::print(usable.error().message);
        it = values.erase(it);
    }
    return values;
}
} // namespace

ProductConfig::ProductConfig() {
    values_ = readObject(paths::resource(QStringLiteral("config/product.json")), false);
    const QString overridePath = qEnvironmentVariable("LUMIVEX_CONFIG");
    if (!overridePath.isEmpty()) {
        const auto extra = readObject(overridePath, true);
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

Status ProductConfig::checkValue(const QString& key, const QString& value, const QString& source) {
    const qsizetype at = UntrustedText::firstLineBreakingControl(value);
    if (at < 0) return {};
    // The value is not quoted: whoever prints the line would have to escape it again.
    return Error::make(ProductConfigReason::controlCharacter,
                       QStringLiteral("The setting \"%1\" from %2 is not used: its value holds a control character "
                                      "(U+%3, at position %4), which would break the lines it is sent in.")
                           .arg(UntrustedText::escapedForTerminal(key), source)
                           .arg(QString::number(value[at].unicode(), 16).toUpper().rightJustified(4, u'0'))
                           .arg(at + 1));
}

bool ProductConfig::set(const QString& key, const QString& value) {
    if (const Status usable = checkValue(key, value, QStringLiteral("the command line")); !usable) {
        console::print(usable.error().message);
        return false;
    }
    values_.insert(key, value);
    return true;
}

Status ProductConfig::checkAssignment(const QString& assignment) {
    const auto eq = assignment.indexOf(QLatin1Char('='));
    if (eq < 0 || assignment.left(eq).trimmed().isEmpty())
        return Error::make(
            ProductConfigReason::notAnAssignment,
            QStringLiteral("--config wants key=value, not \"%1\"").arg(UntrustedText::escapedForTerminal(assignment)));
    return checkValue(assignment.left(eq).trimmed(), assignment.mid(eq + 1), QStringLiteral("the command line"));
}

Status ProductConfig::setFromAssignment(const QString& assignment) {
    if (Status usable = checkAssignment(assignment); !usable) return usable;
    const auto eq = assignment.indexOf(QLatin1Char('='));
    values_.insert(assignment.left(eq).trimmed(), assignment.mid(eq + 1));
    return {};
}

QString ProductConfig::plainUserAgent() {
    return QStringLiteral("Lumivex/%1").arg(QStringLiteral(LUMIVEX_VERSION));
}

QString ProductConfig::userAgent() {
    // Tile servers and Overpass ask for a way to reach whoever runs the client.
    const auto& settings = shared();
    const QString agent =
        QStringLiteral("%1 (Linux; +https://%2; %3)")
            .arg(plainUserAgent(), settings.value(QStringLiteral("websiteHost"), QStringLiteral("lumivex.app")),
                 settings.value(QStringLiteral("supportEmail"), QStringLiteral("support@lumivex.app")));
    // The values were checked when they were set; this is the line that goes out.
    return UntrustedText::firstLineBreakingControl(agent) < 0 ? agent : plainUserAgent();
}

} // namespace lumivex
