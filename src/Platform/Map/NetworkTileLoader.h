#pragma once

#include "TileLoader.h"
#include "TileServerOptions.h"

#include "Platform/Core/Result.h"

#include <QString>
#include <QUrl>

namespace lumivex {

class HttpTileFetcher;

// Tiles from a tile server over HTTP(S) (see TileServerOptions for the server's usage rules
// it follows and the bounds every tile keeps to). A disk cache keeps every tile at least as
// long as the server allows (a week when it says nothing), so that a second look at a place
// costs the server nothing.
class NetworkTileLoader final : public TileLoader {
  public:
    using Options = TileServerOptions;

    NetworkTileLoader(Scheduler& scheduler, Options options);
    ~NetworkTileLoader() override;

    // A template is usable when it is an http(s) address with {z}, {x} and {y}.
    static Status validateTemplate(const QString& urlTemplate);
    static QUrl tileUrl(const QString& urlTemplate, const TileId& tile);

  private:
    void setUpWorker() override;
    void startLoading(const TileId& tile) override;
    void abandonLoading(const TileId& tile) override;

    const Options options_;
    HttpTileFetcher* fetcher_ = nullptr; // worker thread
};

} // namespace lumivex
