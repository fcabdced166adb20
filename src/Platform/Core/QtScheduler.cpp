#include "QtScheduler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cmath>

namespace lumivex {

namespace {
int toMilliseconds(double seconds) {
    return seconds <= 0 ? 0 : static_cast<int>(std::lround(seconds * 1000.0));
}
QObject* mainContext() {
    return QCoreApplication::instance();
}
} // namespace

QtScheduler::QtScheduler() {
    clock_.start();
}

void QtScheduler::post(Task task) {
    QMetaObject::invokeMethod(mainContext(), std::move(task), Qt::QueuedConnection);
}

TimerHandle QtScheduler::after(double seconds, Task task) {
    auto token = std::make_shared<CancelToken>();
    const int ms = toMilliseconds(seconds);
    auto arm = [token, ms, task = std::move(task)]() mutable {
        QTimer::singleShot(ms, Qt::PreciseTimer, mainContext(), [token, task = std::move(task)] {
            if (!token->isCancelled()) {
                token->cancel(); // a fired one-shot timer is no longer valid
                task();
            }
        });
    };
    if (isMainThread())
        arm();
    else
        post(std::move(arm));
    return TimerHandle(token);
}

TimerHandle QtScheduler::every(double seconds, RepeatingTask task) {
    auto token = std::make_shared<CancelToken>();
    TimerHandle handle(token);
    const int ms = std::max(1, toMilliseconds(seconds));
    auto arm = [token, handle, ms, task = std::move(task)]() mutable {
        auto* timer = new QTimer(mainContext());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(ms);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, token, handle, task] {
            if (token->isCancelled()) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            task(handle);
            if (token->isCancelled()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    };
    if (isMainThread())
        arm();
    else
        post(std::move(arm));
    return handle;
}

void QtScheduler::background(Task work) {
    QThreadPool::globalInstance()->start(std::move(work));
}

double QtScheduler::now() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

bool QtScheduler::isMainThread() const {
    auto* app = mainContext();
    return app && QThread::currentThread() == app->thread();
}

} // namespace lumivex
