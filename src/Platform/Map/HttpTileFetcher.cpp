#include "HttpTileFetcher.h"

#include "MapError.h"
#include "TileDiskCache.h"
#include "TileLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace lumivex {

namespace {
constexpr qint64 readBufferBytes = 256 * 1024;

Error tooLarge(qint64 bytes) {
    return Error::make(MapErrorReason::tileTooLarge, QStringLiteral("A map tile is far too large."),
                       QStringLiteral("more than %1 bytes").arg(bytes));
}
} // namespace

HttpTileFetcher::HttpTileFetcher(QObject* parent, TileServerOptions options, Done done)
    : QObject(parent), options_(std::move(options)), done_(std::move(done)) {
    manager_ = new QNetworkAccessManager(this);
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!options_.cacheDirectory.isEmpty()) {
        auto* cache = new TileDiskCache(manager_);
        cache->setCacheDirectory(options_.cacheDirectory);
        cache->setMaximumCacheSize(options_.cacheBytes);
        manager_->setCache(cache);
    }
}

HttpTileFetcher::~HttpTileFetcher() {
    while (!transfers_.empty())
        stop(transfers_.begin()->first);
}

QUrl HttpTileFetcher::tileUrl(const QString& urlTemplate, const TileId& tile) {
    QString text = urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(tile.z));
    text.replace(QLatin1String("{x}"), QString::number(tile.x));
    text.replace(QLatin1String("{y}"), QString::number(tile.y));
    return QUrl(text, QUrl::StrictMode);
}

void HttpTileFetcher::fetch(const TileId& tile) {
    stop(tile);
    QNetworkRequest request(tileUrl(options_.urlTemplate, tile));
    request.setHeader(QNetworkRequest::UserAgentHeader, options_.userAgent);
    request.setTransferTimeout(options_.timeoutMs);
    // The default load control honours freshness: a fresh tile comes from the disk, a stale
    // one is revalidated with the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    QNetworkReply* reply = manager_->get(request);
    // Without a limit, Qt's network thread reads all the server sends into the reply's buffer
    // and tells nothing while more keeps coming: a body without end would fill the memory
    // before this fetcher saw a byte of it. With one, it waits until what it gave is read.
    reply->setReadBufferSize(readBufferBytes);
    transfers_[tile].reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, tile, reply] { received(tile, reply, false); });
    connect(reply, &QNetworkReply::readyRead, this, [this, tile, reply] { received(tile, reply, true); });
    connect(reply, &QNetworkReply::finished, this, [this, tile, reply] { finished(tile, reply); });
}

void HttpTileFetcher::abandon(const TileId& tile) {
    stop(tile);
}

void HttpTileFetcher::stop(const TileId& tile) {
    const auto it = transfers_.find(tile);
    if (it == transfers_.end()) return;
    QNetworkReply* reply = it->second.reply;
    transfers_.erase(it);
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpTileFetcher::received(const TileId& tile, QNetworkReply* reply, bool data) {
    const auto it = transfers_.find(tile);
    if (it == transfers_.end() || it->second.reply != reply) return;
    // Read as it comes, so that nothing piles up unseen in the reply's own buffer (but not
    // while the head is handled: a reply from the disk cache then never finishes).
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (data && declared <= TileLoader::maxTileBytes) it->second.body += reply->readAll();
    if (declared > TileLoader::maxTileBytes || it->second.body.size() > TileLoader::maxTileBytes) {
        stop(tile);
        done_(tile, tooLarge(TileLoader::maxTileBytes));
    }
}

void HttpTileFetcher::finished(const TileId& tile, QNetworkReply* reply) {
    const auto it = transfers_.find(tile);
    if (it == transfers_.end() || it->second.reply != reply) return;
    QByteArray body = std::move(it->second.body);
    transfers_.erase(it);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && (status == 200 || status == 0 || status == 304)) {
        body += reply->readAll();
        if (body.size() > TileLoader::maxTileBytes) {
            done_(tile, tooLarge(TileLoader::maxTileBytes));
            return;
        }
        done_(tile, TileLoader::decodeTile(body));
        return;
    }
    // A server without the tile: nothing wrong with the server.
    if (status == 404 || status == 410) {
        done_(tile, QImage());
        return;
    }
    const auto error = reply->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        done_(tile, Error::make(MapErrorReason::tileTimedOut, QStringLiteral("A map tile took too long to arrive."),
                                reply->errorString()));
        return;
    }
    const QString detail = status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
    done_(tile, Error::make(MapErrorReason::tileServerFailed,
                            QStringLiteral("The tile server %1 did not send the tile.").arg(reply->url().host()),
                            detail, status));
}

} // namespace lumivex
