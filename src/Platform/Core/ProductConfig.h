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
    static ProductConfig& shared();
    // Replaces the shared configuration (tests, command line). Values not given keep the
    // built-in file's.
    static void reset();

    QString value(const QString& key, const QString& fallback = {}) const;
    void set(const QString& key, const QString& value);
    // Applies "key=value".  Returns false when the text has no "=".
    bool setFromAssignment(const QString& assignment);

    // The User-Agent every network client sends: app name and version.
    static QString userAgent();

  private:
    ProductConfig();
    QJsonObject values_;
};

} // namespace lumivex
