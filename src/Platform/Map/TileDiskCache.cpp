#include "TileDiskCache.h"

#include <QDateTime>

namespace lumivex {

QNetworkCacheMetaData TileDiskCache::withDefaultFreshness(QNetworkCacheMetaData metaData) {
    // Qt turns max-age and Expires into the expiration date when it stores an answer, so an
    // entry without one had neither.
    if (!metaData.expirationDate().isValid())
        metaData.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(defaultFreshnessSeconds));
    return metaData;
}

QIODevice* TileDiskCache::prepare(const QNetworkCacheMetaData& metaData) {
    return QNetworkDiskCache::prepare(withDefaultFreshness(metaData));
}

void TileDiskCache::updateMetaData(const QNetworkCacheMetaData& metaData) {
    QNetworkDiskCache::updateMetaData(withDefaultFreshness(metaData));
}

} // namespace lumivex
