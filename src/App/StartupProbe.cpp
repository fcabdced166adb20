#include "StartupProbe.h"

#include "AppTabBarController.h"
#include "SceneDelegate.h"

#include "Platform/Core/Scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace lumivex {

namespace {
double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const auto& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // After this paint has finished: the screen is on the display.
            Scheduler::main().post([] {
                std::printf("painted %.6f\n", monotonicSeconds());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};
} // namespace

void installStartupProbe(SceneDelegate& scene) {
    const QByteArray mode = qgetenv("LUMIVEX_STARTUP_PROBE");
    if (mode.isEmpty() || !scene.window) return;
    if (mode == "painted") {
        scene.window->widget()->installEventFilter(new FirstPaint(scene.window.get()));
    } else if (mode == "tabs") {
        Scheduler::main().every(0.1, [&scene](const TimerHandle& self) {
            if (!qobject_cast<AppTabBarController*>(scene.window->rootViewController())) return;
            self.cancel();
            Scheduler::main().after(2.0, [] {
                std::printf("idle-rss-kb %ld\n", residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    }
}

} // namespace lumivex
