#pragma once

#include "TileId.h"
#include "TileServerOptions.h"

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <unordered_map>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumivex {

// Fetches tiles from a tile server on the thread it is made on (a tile loader's worker):
// the request as the server's usage rules ask, answers from the disk cache while they are
// fresh, and a body that may not grow past TileLoader::maxTileBytes, however the server
// sends it (a Content-Length, chunks without end, a compressed bomb): past the cap the
// transfer ends at once. A child of the worker's context, it goes with the worker.
class HttpTileFetcher final : public QObject {
  public:
    // The picture, a null image when the server has no such tile (404, 410), or why the
    // tile could not be had.
    using Done = std::function<void(const TileId& tile, const Result<QImage>& result)>;

    HttpTileFetcher(QObject* parent, TileServerOptions options, Done done);
    ~HttpTileFetcher() override;

    void fetch(const TileId& tile);
    // Ends a fetch without a word to `done`.
    void abandon(const TileId& tile);

    static QUrl tileUrl(const QString& urlTemplate, const TileId& tile);

  private:
    void received(const TileId& tile, QNetworkReply* reply, bool data);
    void finished(const TileId& tile, QNetworkReply* reply);
    // Ends the transfer and forgets it; its reply says nothing more.
    void stop(const TileId& tile);

    const TileServerOptions options_;
    const Done done_;
    QNetworkAccessManager* manager_ = nullptr;
    struct Transfer {
        QNetworkReply* reply = nullptr;
        QByteArray body;
    };
    std::unordered_map<TileId, Transfer> transfers_;
};

} // namespace lumivex
