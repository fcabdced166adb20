#pragma once

#include <QString>

namespace lumivex {

// How to fetch tiles from a tile server, following the usage rules of the OpenStreetMap
// tile servers: at most two transfers at once, a User-Agent that names the app, and a disk
// cache that keeps every tile at least as long as the server allows.
struct TileServerOptions {
    // "https://tile.openstreetmap.org/{z}/{x}/{y}.png": {z}, {x} and {y} are replaced.
    QString urlTemplate;
    QString userAgent;
    // The folder of the disk cache; empty: no disk cache.
    QString cacheDirectory;
    qint64 cacheBytes = 256LL * 1024 * 1024;
    int maxConnections = 2;
    // A transfer that receives nothing for this long fails.
    int timeoutMs = 20000;
    // A tile fails once this long has passed since it was asked for, however steadily its
    // bytes come (on the scheduler's clock): a server that trickles cannot hold the map.
    double tileSeconds = 15;
};

} // namespace lumivex
