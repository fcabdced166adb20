#pragma once

#include "Result.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace lumivex {

// Why a product setting was not taken.
enum class ProductConfigReason {
    fileUnusable,     // the settings file cannot be read, or is no JSON object
    notAnAssignment,  // "key=value" without a key or an "="
    controlCharacter, // a value with a control character
};

template <> struct ErrorReason<ProductConfigReason> { static constexpr auto domain = ErrorDomain::config; };

// What the product decides rather than the code: support address, store identifiers and
// links, the web site's host, service endpoints, keys. Read from config/product.json in the
// resources; the file named by $LUMIVEX_CONFIG and then individual values set from the
// command line (set()) take precedence.
//
// These values end up in protocol lines: the User-Agent of every request (the support
// address and the web site), the URLs of the services, the SSDP search and the RTSP OPTIONS
// sent to hosts of the network. A value holding a control character (a CR LF would start a
// header line of its own) is refused wherever it comes from, with one line that says which
// setting and why; the earlier value stays.
class ProductConfig {
  public:
    // Settings files are a few hundred bytes; anything near this is not one.
    static constexpr qint64 maxFileBytes = 1 << 20;

    // The built-in file, then $LUMIVEX_CONFIG.
    ProductConfig();

    // The process's settings, which the composition root adopts unless given others.
    static ProductConfig& shared();
    static std::shared_ptr<ProductConfig> sharedPointer();
    // Replaces the process's settings with fresh ones from the files (tests). Holders of the
    // old ones keep them.
    static void reset();

    QString value(const QString& key, const QString& fallback = {}) const;
    // False (and a console line) when the value was refused.
    bool set(const QString& key, const QString& value);
    // Applies "key=value", or says why it cannot.
    Status setFromAssignment(const QString& assignment);
    // Whether setFromAssignment would take it, without taking it.
    static Status checkAssignment(const QString& assignment);
    // Whether a value may be a setting; `source` names where it came from in the message.
    static Status checkValue(const QString& key, const QString& value, const QString& source);

    // The User-Agent every network client sends: app name and version.
    static QString userAgent();
    // The app's name and version alone: what is sent when the User-Agent cannot be used.
    static QString plainUserAgent();

  private:
    QJsonObject values_;
};

} // namespace lumivex
