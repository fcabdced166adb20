#include "TileLoader.h"

#include "MapError.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"

#include <QBuffer>
#include <QImageReader>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <unordered_set>

namespace lumivex {

namespace {
QImage fitted(QImage image) {
    if (image.width() <= TileLoader::maxTilePixels && image.height() <= TileLoader::maxTilePixels) return image;
    return image.scaled(std::min(image.width(), TileLoader::maxTilePixels),
                        std::min(image.height(), TileLoader::maxTilePixels), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}
} // namespace

TileLoader::TileLoader(Scheduler& scheduler, int maxConcurrent, const QString& threadName)
    : scheduler_(scheduler), main_(std::make_shared<MainSide>()), maxConcurrent_(std::max(1, maxConcurrent)) {
    thread_ = new QThread();
    thread_->setObjectName(threadName);
    context_ = new QObject();
    context_->moveToThread(thread_);
}

TileLoader::~TileLoader() {
    // A subclass has stopped the worker already; this covers a constructor that failed
    // before starting it.
    stopWorker();
    delete context_;
    delete thread_;
}

void TileLoader::startWorker() {
    thread_->start();
    QMetaObject::invokeMethod(
        context_, [this] { setUpWorker(); }, Qt::BlockingQueuedConnection);
}

void TileLoader::stopWorker() {
    if (!thread_->isRunning()) return;
    // What lives on the worker goes on the worker, before the thread ends.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            queue_.clear();
            for (auto& [tile, flight] : inFlight_)
                flight.deadline.cancel();
            inFlight_.clear();
            qDeleteAll(context_->children());
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void TileLoader::runOnWorker(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void TileLoader::setMaxConcurrent(int count) {
    maxConcurrent_ = std::max(1, count);
}

void TileLoader::setDelivery(Delivery delivery) {
    main_->delivery = std::move(delivery);
}

void TileLoader::setSourceNotice(SourceNotice notice) {
    main_->notice = std::move(notice);
}

const std::optional<Error>& TileLoader::problem() const {
    return main_->problem;
}

void TileLoader::request(const std::vector<TileId>& tiles) {
    runOnWorker([this, tiles] {
        replaceQueue(tiles);
        pump();
    });
}

void TileLoader::replaceQueue(const std::vector<TileId>& tiles) {
    queue_.clear();
    std::unordered_set<TileId> seen;
    for (const TileId& tile : tiles) {
        if (!tile.isValid() || inFlight_.count(tile) || !seen.insert(tile).second) continue;
        queue_.push_back(tile);
    }
}

void TileLoader::pump() {
    while (int(inFlight_.size()) < maxConcurrent_ && !queue_.empty()) {
        const TileId tile = queue_.front();
        queue_.pop_front();
        InFlight& flight = inFlight_[tile];
        flight.ticket = nextTicket_++;
        if (timeLimit_ > 0) {
            std::weak_ptr<MainSide> alive = main_;
            flight.deadline = scheduler_.after(timeLimit_, [this, alive, tile, ticket = flight.ticket] {
                // On the main thread, where the loader is destroyed: alive here means alive
                // until the worker has run what is queued for it.
                if (alive.lock()) runOnWorker([this, tile, ticket] { expire(tile, ticket); });
            });
        }
        ++started_;
        startLoading(tile);
    }
}

void TileLoader::expire(const TileId& tile, std::uint64_t ticket) {
    const auto it = inFlight_.find(tile);
    if (it == inFlight_.end() || it->second.ticket != ticket) return;
    abandonLoading(tile);
    failLoading(tile,
                Error::make(MapErrorReason::tileTimedOut, QStringLiteral("A map tile took too long to arrive."),
                            QStringLiteral("%1/%2/%3 after %4 s").arg(tile.z).arg(tile.x).arg(tile.y).arg(timeLimit_)));
}

bool TileLoader::endLoading(const TileId& tile) {
    const auto it = inFlight_.find(tile);
    if (it == inFlight_.end()) return false;
    it->second.deadline.cancel();
    inFlight_.erase(it);
    // Let the next tile start on a later turn, so that a loader that finishes at once
    // does not recurse through the whole queue.
    runOnWorker([this] { pump(); });
    return true;
}

void TileLoader::finishLoading(const TileId& tile, const QImage& image) {
    if (!endLoading(tile)) return;
    if (!image.isNull()) {
        failuresInARow_ = 0;
        if (failing_) {
            failing_ = false;
            notice(standing_);
        }
    }
    deliver(tile, fitted(image));
}

void TileLoader::failLoading(const TileId& tile, const Error& why) {
    if (!endLoading(tile)) return;
    lastFailure_ = why;
    if (++failuresInARow_ >= failuresBeforeProblem && !failing_) {
        failing_ = true;
        notice(Error::make(MapErrorReason::tilesUnavailable, QStringLiteral("Map tiles cannot be loaded."),
                           why.description()));
    }
    deliver(tile, QImage());
}

void TileLoader::sourceChanged(const std::optional<Error>& problem) {
    standing_ = problem;
    failing_ = false;
    failuresInARow_ = 0;
    notice(problem);
}

void TileLoader::deliver(const TileId& tile, const QImage& image) {
    std::weak_ptr<MainSide> weak = main_;
    scheduler_.post([weak, tile, image] {
        const auto side = weak.lock();
        if (side && side->delivery) side->delivery(tile, image);
    });
}

void TileLoader::notice(const std::optional<Error>& problem) {
    if (problem) console::print(QStringLiteral("Map tiles: ") + problem->description());
    std::weak_ptr<MainSide> weak = main_;
    scheduler_.post([weak, problem] {
        const auto side = weak.lock();
        if (!side) return;
        side->problem = problem;
        if (side->notice) side->notice(problem);
    });
}

Result<QImage> TileLoader::decodeTile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Error::make(MapErrorReason::notATile, QStringLiteral("A map tile came empty."));
    if (bytes.size() > maxTileBytes)
        return Error::make(MapErrorReason::tileTooLarge, QStringLiteral("A map tile is far too large."),
                           QStringLiteral("%1 bytes").arg(bytes.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header tells the size: a picture far larger than a tile is refused before a pixel
    // of it is decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        return Error::make(MapErrorReason::notATile, QStringLiteral("A map tile is no picture."), reader.errorString());
    if (size.width() > maxDecodedPixels || size.height() > maxDecodedPixels)
        return Error::make(MapErrorReason::tileTooLarge, QStringLiteral("A map tile is far too large."),
                           QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    reader.setAllocationLimit(int(qint64(maxDecodedPixels) * maxDecodedPixels * 4 / (1024 * 1024)) + 1);
    if ((size.width() > maxTilePixels || size.height() > maxTilePixels) &&
        reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(QSize(std::min(size.width(), maxTilePixels), std::min(size.height(), maxTilePixels)));
    QImage image = reader.read();
    if (image.isNull())
        return Error::make(MapErrorReason::notATile, QStringLiteral("A map tile is no picture."), reader.errorString());
    image = fitted(std::move(image));
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace lumivex
