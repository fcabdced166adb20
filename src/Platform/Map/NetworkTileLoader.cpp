#include "NetworkTileLoader.h"

#include "HttpTileFetcher.h"
#include "MapError.h"

namespace lumivex {

NetworkTileLoader::NetworkTileLoader(Scheduler& scheduler, Options options)
    : TileLoader(scheduler, options.maxConnections, QStringLiteral("lumivex-tiles")), options_(std::move(options)) {
    setTimeLimit(options_.tileSeconds);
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
    return HttpTileFetcher::tileUrl(urlTemplate, tile);
}

void NetworkTileLoader::setUpWorker() {
    fetcher_ = new HttpTileFetcher(workerContext(), options_, [this](const TileId& tile, const Result<QImage>& result) {
        if (result)
            finishLoading(tile, *result);
        else
            failLoading(tile, result.error());
    });
}

void NetworkTileLoader::startLoading(const TileId& tile) {
    fetcher_->fetch(tile);
}

void NetworkTileLoader::abandonLoading(const TileId& tile) {
    fetcher_->abandon(tile);
}

} // namespace lumivex
