#include "TileLoaderFactory.h"

#include "MBTilesTileLoader.h"
#include "MapError.h"
#include "NetworkTileLoader.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex {

namespace {
TileServerOptions serverOptions(const ProductConfig& settings, const QString& url) {
    TileServerOptions options;
    options.urlTemplate = url;
    options.userAgent = ProductConfig::userAgent();
    options.cacheDirectory = QDir(paths::cacheDir()).filePath(QStringLiteral("tiles"));
    bool ok = false;
    const qint64 megabytes = settings.value(QStringLiteral("tileCacheMegabytes")).toLongLong(&ok);
    if (ok && megabytes > 0) options.cacheBytes = megabytes * 1024 * 1024;
    return options;
}

// The tile server of "tileUrl" when that is usable, else the default one.
QString fallbackUrl(const ProductConfig& settings) {
    QString url = settings.value(QStringLiteral("tileUrl"));
    if (!NetworkTileLoader::validateTemplate(url)) url = QString::fromLatin1(TileLoaderFactory::defaultTileUrl);
    return url;
}

Result<std::shared_ptr<TileLoader>> makeSource(const ProductConfig& settings, Scheduler& scheduler, bool fallBack) {
    const QString source = settings.value(QStringLiteral("tiles")).trimmed();
    if (source.isEmpty() || source == QLatin1String("network")) {
        const QString url =
            settings.value(QStringLiteral("tileUrl"), QString::fromLatin1(TileLoaderFactory::defaultTileUrl));
        if (auto valid = NetworkTileLoader::validateTemplate(url); !valid) return valid.error();
        return std::shared_ptr<TileLoader>(
            std::make_shared<NetworkTileLoader>(scheduler, serverOptions(settings, url)));
    }
    if (source.startsWith(QLatin1String("mbtiles:"))) {
        // Only what a look at the folder tells is checked here; the file is opened on the
        // loader's thread, and its problems arrive through the loader's source notice.
        const QString path = source.mid(8);
        const QFileInfo info(path);
        if (!info.isFile())
            return Error::make(MapErrorReason::tilesFileUnreadable,
                               QStringLiteral("The offline map \"%1\" cannot be read.").arg(path),
                               info.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file"));
        std::optional<TileServerOptions> fallback;
        if (fallBack) fallback = serverOptions(settings, fallbackUrl(settings));
        return std::shared_ptr<TileLoader>(std::make_shared<MBTilesTileLoader>(scheduler, path, std::move(fallback)));
    }
    return Error::make(
        MapErrorReason::badTileSetting,
        QStringLiteral("The map tiles \"%1\" are neither \"network\" nor \"mbtiles:FILE\".").arg(source));
}
} // namespace

Result<std::shared_ptr<TileLoader>> TileLoaderFactory::make(const ProductConfig& settings, Scheduler& scheduler) {
    return makeSource(settings, scheduler, false);
}

std::shared_ptr<TileLoader> TileLoaderFactory::makeOrFallBack(const ProductConfig& settings, Scheduler& scheduler,
                                                              std::optional<Error>& problem) {
    auto made = makeSource(settings, scheduler, true);
    if (made) {
        problem.reset();
        return *made;
    }
    problem = made.error();
    return std::make_shared<NetworkTileLoader>(scheduler, serverOptions(settings, fallbackUrl(settings)));
}

} // namespace lumivex
