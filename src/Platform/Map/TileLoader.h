#pragma once

#include "TileId.h"
#include "TileMath.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Result.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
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
//
// Whatever the source sends, a tile costs bounded memory and time: pictures far larger than
// a tile are refused before they are decoded and large ones scaled down, and a loader may
// give each tile a time limit after which it fails and the next one starts. When tile after
// tile fails, the loader says so once (and again once tiles come back): the user should know
// why the map stays empty.
class TileLoader {
  public:
    // On the main thread, once per tile started: the decoded picture, or a null image when
    // the source has no such tile or could not deliver it.
    using Delivery = std::function<void(const TileId& tile, const QImage& image)>;
    // On the main thread, when the source as a whole changes: it opened (its zoom levels may
    // differ from those assumed before), it stopped delivering for a reason a user should
    // know (`problem`), or it delivers again (no problem).
    using SourceNotice = std::function<void(const std::optional<Error>& problem)>;

    // Pictures larger than this a side are scaled down to it: enough for a screen of twice
    // the usual density.
    static constexpr int maxTilePixels = 2 * TileMath::tileSize;
    // Pictures larger than this a side are refused before they are decoded.
    static constexpr int maxDecodedPixels = 8 * TileMath::tileSize;
    // Tile files larger than this are refused (a busy city tile is some 100 kB).
    static constexpr qint64 maxTileBytes = 4LL * 1024 * 1024;
    // Failures in a row, with no tile between them, after which nothing comes from the source.
    static constexpr int failuresBeforeProblem = 8;

    virtual ~TileLoader();
    TileLoader(const TileLoader&) = delete;
    TileLoader& operator=(const TileLoader&) = delete;

    void setDelivery(Delivery delivery);
    void setSourceNotice(SourceNotice notice);
    // The problem last noticed, if it still stands.
    const std::optional<Error>& problem() const;
    // The tiles wanted now, most wanted first. Earlier wishes that are not in the list and
    // have not started are dropped; tiles already started finish and are delivered.
    void request(const std::vector<TileId>& tiles);

    // The zoom levels the source has tiles for; a deeper view scales up the deepest level.
    virtual int minimumZoom() const { return 0; }
    virtual int maximumZoom() const { return TileMath::maxZoom; }

    // Tiles the source was asked for since the loader was made (tests and benchmarks).
    std::uint64_t startedCount() const { return started_.load(); }

    // A tile file's bytes as a picture ready to draw: opaque tiles as RGB32 (drawn without
    // blending), others premultiplied, at most maxTilePixels a side. Fails when the bytes
    // are no picture Qt can read or the picture is far too large to be a tile.
    static Result<QImage> decodeTile(const QByteArray& bytes);

  protected:
    // `maxConcurrent`: how many tiles may be on their way at once.
    TileLoader(Scheduler& scheduler, int maxConcurrent, const QString& threadName);

    // Worker thread: sets up what lives on the worker (parent it to workerContext()). The
    // constructor waits for it: nothing slow belongs here (see runOnWorker()).
    virtual void setUpWorker() {}
    // Worker thread: starts loading one tile. finishLoading() or failLoading() must follow
    // exactly once for it, on the worker thread, at once or later, unless the tile is
    // abandoned first.
    virtual void startLoading(const TileId& tile) = 0;
    // Worker thread: the tile's time is up. The loader stops loading it and never finishes
    // it; it counts as failed.
    virtual void abandonLoading(const TileId& tile) {}
    // The picture (null: the source has no such tile).
    void finishLoading(const TileId& tile, const QImage& image);
    // The tile could not be delivered; it counts towards "nothing comes from the source".
    void failLoading(const TileId& tile, const Error& why);
    // Worker thread: the source opened, or stopped delivering for a reason a user should
    // know (which stands until the source changes again).
    void sourceChanged(const std::optional<Error>& problem);

    QObject* workerContext() const { return context_; }
    // Runs `work` on the worker thread after what is already queued there.
    void runOnWorker(std::function<void()> work);
    // Worker thread, or before the worker starts.
    void setMaxConcurrent(int count);
    // Every tile started from now on fails once `seconds` have passed on the scheduler's
    // clock; 0: no limit. Worker thread, or before the worker starts.
    void setTimeLimit(double seconds) { timeLimit_ = seconds; }
    // A subclass's constructor calls startWorker() last and its destructor stopWorker()
    // first, so that the worker never sees a half-made or half-gone loader.
    void startWorker();
    void stopWorker();

  private:
    struct MainSide {
        Delivery delivery;
        SourceNotice notice;
        std::optional<Error> problem;
    };
    struct InFlight {
        std::uint64_t ticket = 0;
        TimerHandle deadline;
    };

    void replaceQueue(const std::vector<TileId>& tiles); // worker
    void pump();                                         // worker
    void expire(const TileId& tile, std::uint64_t ticket);
    bool endLoading(const TileId& tile); // worker
    void deliver(const TileId& tile, const QImage& image);
    void notice(const std::optional<Error>& problem);

    Scheduler& scheduler_;
    double timeLimit_ = 0;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
    std::shared_ptr<MainSide> main_;
    std::atomic<std::uint64_t> started_{0};

    // Worker thread only.
    int maxConcurrent_;
    std::deque<TileId> queue_;
    std::unordered_map<TileId, InFlight> inFlight_;
    std::uint64_t nextTicket_ = 1;
    int failuresInARow_ = 0;
    std::optional<Error> lastFailure_;
    bool failing_ = false;
    std::optional<Error> standing_; // the source's own problem, if any
};

} // namespace lumivex
