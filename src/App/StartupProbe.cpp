#include "StartupProbe.h"

#include "AppTabBarController.h"
#include "SceneDelegate.h"

#include "Flows/StartView/StartViewController.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/StringTables.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTranslator>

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
void printLine(const char* what, const QString& value) {
    QString oneLine = value;
    oneLine.replace(u'\n', u' ');
    std::printf("%s %s\n", what, oneLine.toUtf8().constData());
}

void printInventory(ui::ViewController& screen) {
    printLine("data", paths::resourcesDir());
    // The screen the user sees: the top of a navigation stack rather than the stack.
    const ui::ViewController* shown = &screen;
    if (const auto* stack = qobject_cast<const ui::NavigationController*>(shown); stack && stack->topViewController())
        shown = stack->topViewController();
    printLine("screen", QString::fromLatin1(shown->metaObject()->className()));
    printLine(
        "sound",
        ResourceBundle::soundPath(QStringLiteral("findSound"), QStringLiteral("mp3")).value_or(QStringLiteral("-")));
    const QString language = Catalogue::language();
    int guides = 0;
    for (int n = 1; n <= 14; ++n)
        guides += !ResourceBundle::documentPath(QString::number(n), QStringLiteral("pdf"), language).isEmpty();
    printLine("guides", QStringLiteral("%1 %2").arg(guides).arg(
                            ResourceBundle::documentPath(QStringLiteral("1"), QStringLiteral("pdf"), language)));
    const auto table = StringTables::table(language);
    printLine("language", language + u' ' + (table ? table->filePath() : QStringLiteral("-")));
    for (const QWidget* widget : screen.view()->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
            printLine("text", label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
            printLine("text", button->text());
    }
    std::fflush(stdout);
}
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
    } else if (mode == "inventory") {
        Scheduler::main().every(0.1, [&scene](const TimerHandle& self) {
            ui::ViewController* root = scene.window->rootViewController();
            if (!root || qobject_cast<StartViewController*>(root)) return;
            self.cancel();
            // Once the first screen has laid itself out.
            Scheduler::main().after(0.5, [&scene] {
                if (ui::ViewController* shown = scene.window->rootViewController()) printInventory(*shown);
                QCoreApplication::exit(0);
            });
        });
    }
}

} // namespace lumivex
