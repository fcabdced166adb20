#include "WatchSession.h"

#include "Manager/Bluetooth/DistanceEstimate.h"

#include <QCoreApplication>

namespace lumivex {

namespace {

// Why a radio in this state cannot scan, for the console and the command line.
std::optional<QString> radioProblem(CentralManagerState state) {
    switch (state) {
    case CentralManagerState::unsupported:
        return QStringLiteral("Bluetooth LE is not available here (no adapter or no BlueZ on the system bus)");
    case CentralManagerState::unauthorized:
        return QStringLiteral("access to Bluetooth was refused");
    case CentralManagerState::poweredOff:
        return QStringLiteral("the Bluetooth adapter is switched off");
    default:
        return std::nullopt;
    }
}

} // namespace

WatchSession::WatchSession(Scheduler::Handle scheduler, BluetoothManager::CentralFactory radio, WatchEngine& engine,
                           WatchPlaceSource& places, Options options, Clock wallClock)
    : scheduler_(std::move(scheduler)), radio_(std::move(radio)), engine_(engine), places_(places), options_(options),
      wallClock_(wallClock ? std::move(wallClock) : Clock([] { return QDateTime::currentDateTimeUtc(); })) {}

WatchSession::~WatchSession() {
    stop();
}

void WatchSession::start() {
    if (running_) return;
    running_ = true;
    beginScan();
    repeat_ = scheduler_.every(options_.interval, [this] {
        if (!scanning_) beginScan();
    });
}

void WatchSession::scanOnce(std::function<void()> done) {
    onceDone_ = std::move(done);
    running_ = true;
    beginScan();
}

void WatchSession::stop() {
    running_ = false;
    repeat_.cancel();
    windowEnd_.cancel();
    if (central_ && scanning_) central_->stopScan();
    scanning_ = false;
    readings_.clear();
}

void WatchSession::beginScan() {
    if (!central_) {
        central_ = radio_ ? radio_(*this) : CentralManager::create(*this);
    }
    scanning_ = true;
    readings_.clear();
    // A radio that is not on yet is asked again when it says it is (centralManagerDidUpdateState).
    if (central_->state() == CentralManagerState::poweredOn) central_->scanForPeripherals();
    windowEnd_ = scheduler_.after(options_.window, [this] { finishScan(); });
}

void WatchSession::finishScan() {
    if (!scanning_) return;
    scanning_ = false;
    if (central_->isScanning()) central_->stopScan();
    const QDateTime at = wallClock_();
    const auto problem = radioProblem(central_->state());
    if (problem && onProblem_) onProblem_(Error::make(WatchReason::radioUnavailable, *problem));

    std::vector<WatchReading> readings;
    readings.reserve(std::size_t(readings_.size()));
    for (auto it = readings_.cbegin(); it != readings_.cend(); ++it)
        readings.push_back(it.value());
    readings_.clear();

    const WatchPlace place = places_.current();
    auto alerts = engine_.recordScan(readings, at, place);
    if (!alerts) {
        if (onProblem_) onProblem_(alerts.error());
    } else {
        // A scan the radio could not make is no sign that the watch works again.
        if (onScan_ && !problem) onScan_(at, int(readings.size()));
        for (const auto& alert : *alerts)
            if (onAlert_) onAlert_(alert);
    }
    if (onceDone_) {
        running_ = false;
        auto done = std::move(onceDone_);
        onceDone_ = nullptr;
        done();
    }
}

void WatchSession::centralManagerDidUpdateState(CentralManager& central) {
    if (scanning_ && central.state() == CentralManagerState::poweredOn && !central.isScanning())
        central.scanForPeripherals();
}

void WatchSession::centralManagerDidDiscover(CentralManager&, const RadioPeripheral& peripheral, int rssi) {
    if (!scanning_) return;
    auto it = readings_.find(peripheral.identifier);
    if (it == readings_.end()) {
        readings_.insert(peripheral.identifier, WatchReading{peripheral, rssi});
        return;
    }
    it->peripheral = peripheral;
    // The strongest known reading: "not available" (127) never wins over a real one.
    if (isKnownSignalStrength(rssi) && (!isKnownSignalStrength(it->rssi) || rssi > it->rssi)) it->rssi = rssi;
}

} // namespace lumivex
