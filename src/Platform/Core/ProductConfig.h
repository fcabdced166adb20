#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

namespace lumivex {

// What the product decides rather than the code: support address, store identifiers and
// links, the web site's host, service endpoints, keys. Read from config/product.json in the
// resources; the file named by $LUMIVEX_CONFIG and then individual values set from the
// command line (set()) take precedence.
class ProductConfig {
  public:
    // The built-in file, then $LUMIVEX_CONFIG.
    ProductConfig();

    // The process's settings, which the composition root adopts unless given others.
    static ProductConfig& shared();
    static std::shared_ptr<ProductConfig> sharedPointer();
    // Replaces the process's settings with fresh ones from the files (tests). Holders of the
    // old ones keep them.
    static void reset();

    QString value(const QString& key, const QString& fallback = {}) const;
    void set(const QString& key, const QString& value);
    // Applies "key=value".  Returns false when the text has no "=".
    bool setFromAssignment(const QString& assignment);

    // The User-Agent every network client sends: app name and version.
    static QString userAgent();

  private:
    QJsonObject values_;
};

} // namespace lumivex
