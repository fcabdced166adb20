#include "CameraSourceController.h"

#include "Manager/Overpass/OverpassQuery.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivex {

CameraSourceController::CameraSourceController(CameraSourceScreen& screen, Scheduler& scheduler, Fetcher fetcher)
    : screen_(screen), scheduler_(scheduler), fetcher_(std::move(fetcher)),
      self_(std::make_shared<CameraSourceController*>(this)) {
    if (!fetcher_) {
        fetcher_ = [](const std::string& boundingBoxText, OverpassClient::Completion completion) {
            OverpassClient::fetchCameras(boundingBoxText, std::move(completion));
        };
    }
}

CameraSourceController::~CameraSourceController() {
    if (pendingLoadTask) pendingLoadTask->cancel();
    retryTask_.cancel();
}

void CameraSourceController::loadCameras(double latitude, double longitude, double latitudeSpan, double longitudeSpan) {
    if (isLoading) return;
    const MapRegion area{latitude, longitude, latitudeSpan, longitudeSpan};
    if (holding_) return;
    if (backoffUntil && scheduler_.now() < *backoffUntil) {
        deferredLoad_ = area;
        return;
    }
    isLoading = true;
    const std::string boundingBox = OverpassQuery::boundingBoxText(latitude, longitude, latitudeSpan, longitudeSpan);
    // The answer arrives on the HTTP client's worker; whether the controller still exists is
    // only asked on the main thread, where it is destroyed.
    std::weak_ptr<CameraSourceController*> weakSelf = self_;
    Scheduler& scheduler = scheduler_;
    fetcher_(boundingBox, [&scheduler, weakSelf, area](CamerasFetchResult result) {
        scheduler.post([weakSelf, area, result = std::move(result)] {
            const auto self = weakSelf.lock();
            if (!self) return;
            CameraSourceController& controller = **self;
            controller.isLoading = false;
            if (result) {
                controller.nextBackoffSeconds_ = firstBackoffSeconds;
                controller.addCameraAnnotations(*result);
                controller.screen_.didFinishLoadingCameras(nullptr);
            } else {
                const Error& error = result.error();
                console::print(QString::fromUtf8("Ошибка при загрузке камер: ") + error.description());
                if (error.is(HttpReason::status) && (error.number == 429 || error.number == 504))
                    controller.backOff(area);
                controller.screen_.didFinishLoadingCameras(&error);
            }
        });
    });
}

void CameraSourceController::holdLoads() {
    holding_ = true;
}

void CameraSourceController::releaseLoads() {
    holding_ = false;
}

void CameraSourceController::backOff(const MapRegion& failedArea) {
    const double wait = nextBackoffSeconds_;
    nextBackoffSeconds_ = std::min(wait * 2, longestBackoffSeconds);
    backoffUntil = scheduler_.now() + wait;
    deferredLoad_ = failedArea;
    retryTask_.cancel();
    std::weak_ptr<CameraSourceController*> weakSelf = self_;
    retryTask_ = scheduler_.after(wait, [weakSelf] {
        const auto self = weakSelf.lock();
        if (!self) return;
        CameraSourceController& controller = **self;
        controller.backoffUntil.reset();
        const auto area = std::exchange(controller.deferredLoad_, std::nullopt);
        if (area)
            controller.loadCameras(area->centerLatitude, area->centerLongitude, area->latitudeDelta,
                                   area->longitudeDelta);
    });
}

void CameraSourceController::addCameraAnnotations(const std::vector<Camera>& cameras) {
    for (const Camera& camera : cameras) {
        if (!cachedCameraIDs.insert(camera.id).second) continue;
        screen_.addCameraAnnotation(camera);
    }
}

void CameraSourceController::scheduleRegionLoad(MapViewRegion mapView) {
    if (pendingLoadTask) pendingLoadTask->cancel();
    std::weak_ptr<CameraSourceController*> weakSelf = self_;
    pendingLoadTask = scheduler_.after(debounceSeconds, [weakSelf, mapView = std::move(mapView)] {
        const auto self = weakSelf.lock();
        if (!self) return;
        (*self)->handleRegionChange(mapView);
    });
}

void CameraSourceController::handleRegionChange(const MapViewRegion& mapView) {
    const MapRegion region = mapView();
    if (!isRegionChangeAccepted(lastLoadedRegion, region)) return;
    lastLoadedRegion = region;
    screen_.reapplyAnnotationFilter();
    if (screen_.annotationFilter() == AnnotationFilter::myAnnotations) return;
    loadCameras(region.centerLatitude, region.centerLongitude, region.latitudeDelta, region.longitudeDelta);
}

bool CameraSourceController::isRegionChangeAccepted(const std::optional<MapRegion>& lastLoaded,
                                                    const MapRegion& region) {
    if (!lastLoaded) return true;
    const double centreMove = std::sqrt(std::pow(region.centerLatitude - lastLoaded->centerLatitude, 2) +
                                        std::pow(region.centerLongitude - lastLoaded->centerLongitude, 2));
    const double spanChange = std::fabs(region.latitudeDelta - lastLoaded->latitudeDelta) +
                              std::fabs(region.longitudeDelta - lastLoaded->longitudeDelta);
    return centreMove > regionChangeThreshold || spanChange > regionChangeThreshold;
}

} // namespace lumivex
