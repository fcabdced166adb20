#include "ScanPlaceRecorder.h"

#include "CoreDataManager.h"

namespace lumivex {

ScanPlaceRecorder::ScanPlaceRecorder(CoreDataManager& store, ScanKind kind, QDateTime scanDate,
                                     const PositionSource& position)
    : store_(store), kind_(kind), scanDate_(std::move(scanDate)), context_(ScanContext::now(scanDate_)) {
    if (const auto where = position ? position() : std::nullopt) {
        context_.latitude = where->latitude;
        context_.longitude = where->longitude;
        if (where->horizontalAccuracy > 0) context_.accuracyMeters = where->horizontalAccuracy;
    }
}

void ScanPlaceRecorder::scanStored(const std::optional<QDateTime>& recordDate) {
    if (stored_) return;
    auto written = store_.saveScanPlace(kind_, recordDate.value_or(scanDate_), context_);
    if (written.kept) stored_ = std::move(written.record);
}

void ScanPlaceRecorder::noteGateway(const std::optional<QString>& mac) {
    if (!mac || mac->isEmpty() || context_.gatewayMac) return;
    context_.gatewayMac = mac->toUpper();
    if (stored_) (void)store_.updateScanPlace(*stored_, context_);
}

} // namespace lumivex
