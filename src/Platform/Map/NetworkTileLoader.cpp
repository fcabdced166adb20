#include "NetworkTileLoader.h"

#include "MapError.h"
#include "TileDiskCache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace lumivex {

NetworkTileLoader::NetworkTileLoader(Scheduler& scheduler, Options options)
    : TileLoader(scheduler, options.maxConnections, QStringLiteral("lumivex-tiles")), options_(std::move(options)) {
    startWorker();
}

NetworkTileLoader::~NetworkTileLoader() {
    stopWorker();
}

Status NetworkTileLoader::validateTemplate(const QString& urlTemplate) {
    const QUrl sample = tileUrl(urlTemplate, TileId{1, 1, 1});
    const QString scheme = sample.scheme();
    if (!sample.isValid() || sample.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return Error::make(MapErrorReason::badTileUrl,
                           QStringLiteral("The tile address \"%1\" is not an http or https address.").arg(urlTemplate));
    for (const char* placeholder : {"{z}", "{x}", "{y}"})
        if (!urlTemplate.contains(QLatin1String(placeholder)))
            return Error::make(
                MapErrorReason::badTileUrl,
                QStringLiteral("The tile address \"%1\" lacks %2.").arg(urlTemplate, QLatin1String(placeholder)));
    return {};
}

QUrl NetworkTileLoader::tileUrl(const QString& urlTemplate, const TileId& tile) {
    QString text = urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(tile.z));
    text.replace(QLatin1String("{x}"), QString::number(tile.x));
    text.replace(QLatin1String("{y}"), QString::number(tile.y));
    return QUrl(text, QUrl::StrictMode);
}

void NetworkTileLoader::setUpWorker() {
    manager_ = new QNetworkAccessManager(workerContext());
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!options_.cacheDirectory.isEmpty()) {
        auto* cache = new TileDiskCache(manager_);
        cache->setCacheDirectory(options_.cacheDirectory);
        cache->setMaximumCacheSize(options_.cacheBytes);
        manager_->setCache(cache);
    }
}

void NetworkTileLoader::startLoading(const TileId& tile) {
    QNetworkRequest request(tileUrl(options_.urlTemplate, tile));
    request.setHeader(QNetworkRequest::UserAgentHeader, options_.userAgent);
    request.setTransferTimeout(options_.timeoutMs);
    // The default load control honours freshness: a fresh tile comes from the disk, a stale
    // one is revalidated with the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    QNetworkReply* reply = manager_->get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, tile] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        if (reply->error() == QNetworkReply::NoError && (status == 200 || status == 0 || status == 304))
            image = decodeTile(reply->readAll());
        finishLoading(tile, image);
    });
}

} // namespace lumivex
