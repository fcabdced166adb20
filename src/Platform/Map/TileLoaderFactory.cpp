#include "TileLoaderFactory.h"

#include "MBTilesTileLoader.h"
#include "MapError.h"
#include "NetworkTileLoader.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"

#include <QDir>

namespace lumivex {

namespace {
std::shared_ptr<TileLoader> networkLoader(const ProductConfig& settings, Scheduler& scheduler, const QString& url) {
    NetworkTileLoader::Options options;
    options.urlTemplate = url;
    options.userAgent = ProductConfig::userAgent();
    options.cacheDirectory = QDir(paths::cacheDir()).filePath(QStringLiteral("tiles"));
    bool ok = false;
    const qint64 megabytes = settings.value(QStringLiteral("tileCacheMegabytes")).toLongLong(&ok);
    if (ok && megabytes > 0) options.cacheBytes = megabytes * 1024 * 1024;
    return std::make_shared<NetworkTileLoader>(scheduler, std::move(options));
}
} // namespace

Result<std::shared_ptr<TileLoader>> TileLoaderFactory::make(const ProductConfig& settings, Scheduler& scheduler) {
    const QString source = settings.value(QStringLiteral("tiles")).trimmed();
    if (source.isEmpty() || source == QLatin1String("network")) {
        const QString url = settings.value(QStringLiteral("tileUrl"), QString::fromLatin1(defaultTileUrl));
        if (auto valid = NetworkTileLoader::validateTemplate(url); !valid) return valid.error();
        return networkLoader(settings, scheduler, url);
    }
    if (source.startsWith(QLatin1String("mbtiles:"))) {
        auto reader = MBTilesReader::open(source.mid(8));
        if (!reader) return reader.error();
        return std::shared_ptr<TileLoader>(std::make_shared<MBTilesTileLoader>(scheduler, std::move(*reader)));
    }
    return Error::make(
        MapErrorReason::badTileSetting,
        QStringLiteral("The map tiles \"%1\" are neither \"network\" nor \"mbtiles:FILE\".").arg(source));
}

std::shared_ptr<TileLoader> TileLoaderFactory::makeOrFallBack(const ProductConfig& settings, Scheduler& scheduler,
                                                              std::optional<Error>& problem) {
    auto made = make(settings, scheduler);
    if (made) {
        problem.reset();
        return *made;
    }
    problem = made.error();
    QString url = settings.value(QStringLiteral("tileUrl"));
    if (!NetworkTileLoader::validateTemplate(url)) url = QString::fromLatin1(defaultTileUrl);
    return networkLoader(settings, scheduler, url);
}

} // namespace lumivex
