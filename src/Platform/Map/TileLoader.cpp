#include "TileLoader.h"

#include "Platform/Core/Scheduler.h"

#include <QBuffer>
#include <QImageReader>
#include <QObject>
#include <QThread>

namespace lumivex {

TileLoader::TileLoader(Scheduler& scheduler, int maxConcurrent, const QString& threadName)
    : scheduler_(scheduler), maxConcurrent_(std::max(1, maxConcurrent)), main_(std::make_shared<MainSide>()) {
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
            inFlight_.clear();
            qDeleteAll(context_->children());
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void TileLoader::setDelivery(Delivery delivery) {
    main_->delivery = std::move(delivery);
}

void TileLoader::request(const std::vector<TileId>& tiles) {
    QMetaObject::invokeMethod(context_, [this, tiles] {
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
        inFlight_.insert(tile);
        ++started_;
        startLoading(tile);
    }
}

void TileLoader::finishLoading(const TileId& tile, const QImage& image) {
    if (!inFlight_.erase(tile)) return;
    std::weak_ptr<MainSide> weak = main_;
    scheduler_.post([weak, tile, image] {
        const auto side = weak.lock();
        if (side && side->delivery) side->delivery(tile, image);
    });
    // Let the next tile start on a later turn, so that a loader that finishes at once
    // does not recurse through the whole queue.
    QMetaObject::invokeMethod(
        context_, [this] { pump(); }, Qt::QueuedConnection);
}

QImage TileLoader::decodeTile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace lumivex
