#pragma once

#include "TileId.h"
#include "TileMath.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QObject;
class QThread;

namespace lumivex {

class Scheduler;

// Where map tiles come from: a tile server over HTTP, or a file of tiles on the disk.
//
// Loading runs on a thread of the loader's own, so that neither the transfer nor the
// decoding of a picture ever holds up a frame. The map view says which tiles it wants now,
// most wanted first; the loader works through them a few at a time, forgets the ones the
// view no longer wants before they start, and hands every finished tile to the main thread.
// Made, asked and destroyed on the main thread.
class TileLoader {
  public:
    // On the main thread, once per tile started: the decoded picture, or a null image when
    // the source has no such tile or could not deliver it.
    using Delivery = std::function<void(const TileId& tile, const QImage& image)>;

    virtual ~TileLoader();
    TileLoader(const TileLoader&) = delete;
    TileLoader& operator=(const TileLoader&) = delete;

    void setDelivery(Delivery delivery);
    // The tiles wanted now, most wanted first. Earlier wishes that are not in the list and
    // have not started are dropped; tiles already started finish and are delivered.
    void request(const std::vector<TileId>& tiles);

    // The zoom levels the source has tiles for; a deeper view scales up the deepest level.
    virtual int minimumZoom() const { return 0; }
    virtual int maximumZoom() const { return TileMath::maxZoom; }

    // Tiles the source was asked for since the loader was made (tests and benchmarks).
    std::uint64_t startedCount() const { return started_.load(); }

    // A tile file's bytes as a picture ready to draw: opaque tiles as RGB32 (drawn without
    // blending), others premultiplied. Null when the bytes are not a picture Qt can read.
    static QImage decodeTile(const QByteArray& bytes);

  protected:
    // `maxConcurrent`: how many tiles may be on their way at once.
    TileLoader(Scheduler& scheduler, int maxConcurrent, const QString& threadName);

    // Worker thread: sets up what lives on the worker (parent it to workerContext()).
    virtual void setUpWorker() {}
    // Worker thread: starts loading one tile. finishLoading() must follow exactly once for
    // it, on the worker thread, at once or later.
    virtual void startLoading(const TileId& tile) = 0;
    void finishLoading(const TileId& tile, const QImage& image);

    QObject* workerContext() const { return context_; }
    // A subclass's constructor calls startWorker() last and its destructor stopWorker()
    // first, so that the worker never sees a half-made or half-gone loader.
    void startWorker();
    void stopWorker();

  private:
    struct MainSide {
        Delivery delivery;
    };

    void replaceQueue(const std::vector<TileId>& tiles); // worker
    void pump();                                         // worker

    Scheduler& scheduler_;
    const int maxConcurrent_;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
    std::shared_ptr<MainSide> main_;
    std::atomic<std::uint64_t> started_{0};

    // Worker thread only.
    std::deque<TileId> queue_;
    std::unordered_set<TileId> inFlight_;
};

} // namespace lumivex
