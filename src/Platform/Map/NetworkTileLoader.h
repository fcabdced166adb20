#pragma once

#include "TileLoader.h"

#include "Platform/Core/Result.h"

#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace lumivex {

// Tiles from a tile server over HTTP(S), following the usage rules of the OpenStreetMap
// tile servers: at most two transfers at once, a User-Agent that names the app, and a disk
// cache that keeps every tile at least as long as the server allows (a week when it says
// nothing) so that a second look at a place costs the server nothing.
class NetworkTileLoader final : public TileLoader {
  public:
    struct Options {
        // "https://tile.openstreetmap.org/{z}/{x}/{y}.png": {z}, {x} and {y} are replaced.
        QString urlTemplate;
        QString userAgent;
        // The folder of the disk cache; empty: no disk cache.
        QString cacheDirectory;
        qint64 cacheBytes = 256LL * 1024 * 1024;
        int maxConnections = 2;
        int timeoutMs = 20000;
    };

    NetworkTileLoader(Scheduler& scheduler, Options options);
    ~NetworkTileLoader() override;

    // A template is usable when it is an http(s) address with {z}, {x} and {y}.
    static Status validateTemplate(const QString& urlTemplate);
    static QUrl tileUrl(const QString& urlTemplate, const TileId& tile);

  private:
    void setUpWorker() override;
    void startLoading(const TileId& tile) override;

    const Options options_;
    QNetworkAccessManager* manager_ = nullptr; // worker thread
};

} // namespace lumivex
