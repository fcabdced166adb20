#pragma once

#include <QNetworkDiskCache>

namespace lumivex {

// The tiles' disk cache. Qt's cache already honours the server's caching headers (max-age,
// Expires, no-store, revalidation with ETag or Last-Modified); this adds the tile servers'
// usage rule for answers that say nothing about their lifetime: keep them for a week.
class TileDiskCache final : public QNetworkDiskCache {
    Q_OBJECT
  public:
    static constexpr qint64 defaultFreshnessSeconds = 7 * 24 * 3600;

    explicit TileDiskCache(QObject* parent = nullptr) : QNetworkDiskCache(parent) {}

    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
    void updateMetaData(const QNetworkCacheMetaData& metaData) override;

    // The metadata with an expiry a week from now when it has none of its own.
    static QNetworkCacheMetaData withDefaultFreshness(QNetworkCacheMetaData metaData);
};

} // namespace lumivex
