#pragma once

#include "WatchEngine.h"
#include "WatchPlaceSource.h"

#include "Manager/Bluetooth/BluetoothManager.h"
#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Core/Scheduler.h"

#include <QDateTime>
#include <QHash>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace lumivex {

// Why a watch scan heard nothing: the radio cannot scan (its state says why).
enum class WatchReason { radioUnavailable = 100 };
template <> struct ErrorReason<WatchReason> { static constexpr auto domain = ErrorDomain::bluetooth; };

// Short Bluetooth scans at intervals, each recorded by the watch engine at the place the
// machine is then. A radio of its own (the app's scan screens keep theirs), made when the
// session starts and dropped when it stops.
//
// The defaults: a 30 s scan every 5 minutes. Separated tags advertise every 2 s or so, but
// some slow down to one frame in 20 s or more; a 30 s window hears such a tag even when a
// frame or two is lost. Every 5 minutes, a tag is heard at a new place within 5 minutes of
// arriving there, and again 5 minutes later if the first scan missed it: the alert comes well
// within 15 minutes of the sighting at the third place, with the radio busy a tenth of the time.
class WatchSession final : public CentralManagerDelegate {
  public:
    struct Options {
        double interval = 300; // seconds from the start of one scan to the start of the next
        double window = 30;    // seconds each scan listens
    };
    using Clock = std::function<QDateTime()>;
    using AlertHandler = std::function<void(const WatchAlert&)>;
    // A scan that could not be made or recorded; the text says why, in English (the console).
    using ProblemHandler = std::function<void(const Error&)>;
    // After each recorded scan: how many peripherals it heard.
    using ScanHandler = std::function<void(const QDateTime& at, int peripheralsHeard)>;

    WatchSession(Scheduler::Handle scheduler, BluetoothManager::CentralFactory radio, WatchEngine& engine,
                 WatchPlaceSource& places, Options options, Clock wallClock = {});
    ~WatchSession() override;

    void onAlert(AlertHandler handler) { onAlert_ = std::move(handler); }
    void onProblem(ProblemHandler handler) { onProblem_ = std::move(handler); }
    void onScan(ScanHandler handler) { onScan_ = std::move(handler); }

    // Scans now and then every interval, until stop().
    void start();
    // One scan, then `done` (with no further scans).
    void scanOnce(std::function<void()> done);
    void stop();
    bool isRunning() const { return running_; }
    const Options& options() const { return options_; }

    void centralManagerDidUpdateState(CentralManager& central) override;
    void centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) override;

  private:
    void beginScan();
    void finishScan();

    Scheduler::Handle scheduler_;
    BluetoothManager::CentralFactory radio_;
    WatchEngine& engine_;
    WatchPlaceSource& places_;
    Options options_;
    Clock wallClock_;
    AlertHandler onAlert_;
    ProblemHandler onProblem_;
    ScanHandler onScan_;

    std::unique_ptr<CentralManager> central_;
    bool running_ = false;
    bool scanning_ = false;
    std::function<void()> onceDone_;
    TimerHandle repeat_;
    TimerHandle windowEnd_;
    // One reading per radio identifier: its latest frame, its strongest signal.
    QHash<QUuid, WatchReading> readings_;
};

} // namespace lumivex
