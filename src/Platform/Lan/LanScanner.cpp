#include "LanScanner.h"

#include "LanSweep.h"
#include "MakerRegistry.h"

#include "Platform/Core/Scheduler.h"

#include <thread>

namespace lumivex {

struct LanScanner::Run {
    std::shared_ptr<CancelToken> token = std::make_shared<CancelToken>();
    std::shared_ptr<bool> ended = std::make_shared<bool>(false); // touched on the main thread only
    std::unique_ptr<LanSweep> sweep;
    std::thread thread;

    void halt() {
        token->cancel();
        if (sweep) sweep->stop();
        if (thread.joinable()) thread.join();
    }
};

LanScanner::LanScanner(LanScannerListener& listener, LanSweepOptions options)
    : listener_(listener), options_(std::move(options)) {}

LanScanner::~LanScanner() {
    stop();
}

void LanScanner::start() {
    stop();
    auto scheduler = Scheduler::current();
    // The maker registry is read once per process; reading it while the first probes go
    // out keeps it off the path of the first report.
    scheduler->background([] { MakerRegistry::shared(); });

    auto run = std::make_shared<Run>();
    LanScannerListener* listener = &listener_;
    auto deliver = [scheduler, token = run->token, ended = run->ended, listener](auto event, bool last) {
        scheduler->post([token, ended, listener, event = std::move(event), last] {
            if (token->isCancelled() || *ended) return;
            if (last) *ended = true;
            event(*listener);
        });
    };
    LanSweep::Callbacks callbacks;
    callbacks.hostFound = [deliver](const LanHost& host) {
        deliver([host](LanScannerListener& l) { l.hostFound(host); }, false);
    };
    callbacks.finished = [deliver](LanSweepStatus status) {
        deliver([status](LanScannerListener& l) { l.sweepFinished(status); }, true);
    };
    callbacks.failed = [deliver](const Error& error) {
        deliver([error](LanScannerListener& l) { l.sweepFailed(error); }, true);
    };
    run->sweep = std::make_unique<LanSweep>(options_, std::move(callbacks));
    run->thread = std::thread([sweep = run->sweep.get()] { sweep->run(); });
    run_ = std::move(run);
}

void LanScanner::stop() {
    if (!run_) return;
    run_->halt();
    run_.reset();
}

bool LanScanner::isRunning() const {
    return run_ && !*run_->ended && !run_->token->isCancelled();
}

} // namespace lumivex
