#pragma once

#include "Platform/Core/Console.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/VirtualScheduler.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace lumivex::testing {

// Collects console lines while alive.
class ConsoleCapture {
  public:
    ConsoleCapture();
    ~ConsoleCapture();
    QStringList lines() const;
    bool contains(const QString& text) const; // some line contains the text
    void clear();

  private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

// A test on the virtual clock, with its own preferences file in a temporary folder and the
// console captured.
class VirtualClockTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds) { clock->advance(seconds); }
    bool waitUntil(const std::function<bool()>& done, int realTimeoutMs = 5000) {
        return clock->waitUntil(done, realTimeoutMs);
    }
    Preferences& preferences() { return *prefs; }
    // A fresh preferences object on the same file, as a new launch would read it.
    void relaunchPreferences();

    std::shared_ptr<VirtualScheduler> clock;
    std::shared_ptr<Preferences> prefs;
    std::unique_ptr<QTemporaryDir> tempDir;
    std::unique_ptr<ConsoleCapture> console;

  private:
    std::shared_ptr<Scheduler> previous_;
};

} // namespace lumivex::testing
