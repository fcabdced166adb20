#include "TestSupport.h"

namespace lumivex::testing {

ConsoleCapture::ConsoleCapture() {
    console::setSink([this](const QString& line) {
        std::lock_guard lock(mutex_);
        lines_.append(line);
    });
}

ConsoleCapture::~ConsoleCapture() {
    console::setSink({});
}

QStringList ConsoleCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool ConsoleCapture::contains(const QString& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.contains(text)) return true;
    return false;
}

void ConsoleCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void VirtualClockTest::SetUp() {
    previous_ = Scheduler::current();
    clock = std::make_shared<VirtualScheduler>();
    Scheduler::install(clock);
    tempDir = std::make_unique<QTemporaryDir>();
    prefs = std::make_shared<Preferences>(tempDir->filePath(QStringLiteral("preferences.json")));
    Preferences::installStandard(prefs);
    console = std::make_unique<ConsoleCapture>();
}

void VirtualClockTest::relaunchPreferences() {
    prefs = std::make_shared<Preferences>(tempDir->filePath(QStringLiteral("preferences.json")));
    Preferences::installStandard(prefs);
}

void VirtualClockTest::TearDown() {
    clock->runPending();
    clock->drainBackground();
    console.reset();
    Preferences::installStandard(nullptr);
    Scheduler::install(previous_);
    clock.reset();
}

} // namespace lumivex::testing
