#pragma once

#include "CameraSourceScreen.h"
#include "Manager/Overpass/OverpassClient.h"
#include "MapRegion.h"
#include "Platform/Core/Cancellable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace lumivex {

class Scheduler;

// The camera loading of the map screen: which area to ask for and when, one request at a
// time, and which cameras are new. The map screen derives from it (or owns one) and passes
// itself as the CameraSourceScreen. Everything here runs on the main thread; answers come back
// there through its scheduler and are dropped once the controller is gone.
class CameraSourceController {
  public:
    // Sends one request for a bounding-box text; calls back once, on any thread.
    using Fetcher = std::function<void(const std::string& boundingBoxText, OverpassClient::Completion completion)>;
    // Reads the map view's region at the time it is called.
    using MapViewRegion = std::function<MapRegion()>;

    static constexpr double debounceSeconds = 0.5;
    // Degrees of centre movement, or of summed span change, that a region change must exceed.
    static constexpr double regionChangeThreshold = 0.25;
    // A server that is busy (429) or timed out at its gateway (504) is left alone this long,
    // doubling with every such answer in a row up to the longest wait.
    static constexpr double firstBackoffSeconds = 30;
    static constexpr double longestBackoffSeconds = 960;

    // `fetcher` defaults to OverpassClient::fetchCameras with the product's endpoint; the
    // debounce, the waits and the answers run on `scheduler`.
    CameraSourceController(CameraSourceScreen& screen, Scheduler& scheduler, Fetcher fetcher = {});
    virtual ~CameraSourceController();
    CameraSourceController(const CameraSourceController&) = delete;
    CameraSourceController& operator=(const CameraSourceController&) = delete;

    // The gated load of one area: dropped while a request is in flight; while the server
    // asked to wait, kept (the latest area only) and loaded when the wait is over.
    void loadCameras(double latitude, double longitude, double latitudeSpan, double longitudeSpan);
    // While held, nothing is sent, and what is asked meanwhile is dropped: on release the
    // screen asks again for what it shows then. The map screen holds its loads until it is
    // first shown, so that nothing reaches the camera server before the user opens the map.
    void holdLoads();
    void releaseLoads();
    bool isHoldingLoads() const { return holding_; }
    // Hands each camera whose id was never seen to the screen, in list order.
    void addCameraAnnotations(const std::vector<Camera>& cameras);
    // For every region change of the map view: (re)starts the debounce.
    void scheduleRegionLoad(MapViewRegion mapView);
    // The debounced part: loads the map view's region if it moved far enough.
    void handleRegionChange(const MapViewRegion& mapView);

    static bool isRegionChangeAccepted(const std::optional<MapRegion>& lastLoaded, const MapRegion& region);

    // Ids of every camera already handed to the screen; only grows.
    std::unordered_set<std::int64_t> cachedCameraIDs;
    // The region of the last region change that passed the thresholds.
    std::optional<MapRegion> lastLoadedRegion;
    // The debounce task of the latest region change (kept after it ran).
    std::optional<TimerHandle> pendingLoadTask;
    // A camera request is in flight.
    bool isLoading = false;
    // No request before this time on the scheduler's clock: the server asked to wait.
    std::optional<double> backoffUntil;

  private:
    void backOff(const MapRegion& failedArea);

    CameraSourceScreen& screen_;
    Scheduler& scheduler_;
    Fetcher fetcher_;
    // What delayed tasks and answers hold instead of the controller: empty once it is gone.
    std::shared_ptr<CameraSourceController*> self_;
    double nextBackoffSeconds_ = firstBackoffSeconds;
    std::optional<MapRegion> deferredLoad_;
    TimerHandle retryTask_;
    bool holding_ = false;
};

} // namespace lumivex
