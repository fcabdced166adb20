#include "StartupProbe.h"

#include "AppTabBarController.h"
#include "SceneDelegate.h"

#include "Flows/Guide/DetailsGuideViewController.h"
#include "Flows/StartView/StartViewController.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/StringTables.h"
#include "UI/WebViewManager/WebViewController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTranslator>

#include <QFileInfo>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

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

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
           (double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

// Every shared library mapped into the process, one "mapped NAME" line each: what a start
// (or a tab) brought in, for the benchmark and the test that keeps heavy parts out.
void printMappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return;
    QSet<QByteArray> seen;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0 || !line.contains(".so")) continue;
        const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
        if (seen.contains(name)) continue;
        seen.insert(name);
        std::printf("mapped %s\n", name.constData());
    }
}

void printIdleAndQuit(const char* what) {
    std::printf("%s %ld\n", what, residentKilobytes());
    std::printf("cpu-ms %.1f\n", cpuMilliseconds());
    printMappedLibraries();
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// Calls `then` with the milliseconds from `start` once `widget` has painted (after the paint).
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget* widget, double start, std::function<void(double)> then)
        : QObject(widget), start_(start), then_(std::move(then)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            auto then = std::move(then_);
            then_ = nullptr;
            const double start = start_;
            Scheduler::main().post([then, start] { then((monotonicSeconds() - start) * 1000.0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    double start_;
    std::function<void(double)> then_;
};

void whenTabsIdle(SceneDelegate& scene, std::function<void(AppTabBarController&)> then) {
    Scheduler::main().every(0.1, [&scene, then = std::move(then)](const TimerHandle& self) {
        auto* tabs = qobject_cast<AppTabBarController*>(scene.window->rootViewController());
        if (!tabs) return;
        self.cancel();
        QPointer<AppTabBarController> guard(tabs);
        Scheduler::main().after(1.0, [guard, then] {
            if (guard) then(*guard);
        });
    });
}

// Opens one heavy screen for the first time in this run and prints "opened MS" when it has
// painted; the web page also prints "web-page MS" when the site's page has loaded.
void openForTheFirstTime(AppTabBarController& tabs, const QByteArray& what) {
    const double start = monotonicSeconds();
    auto report = [](const char* label) {
        return [label](double ms) {
            std::printf("%s %.1f\n", label, ms);
            std::printf("rss-kb %ld\n", residentKilobytes());
            std::fflush(stdout);
        };
    };
    auto quitAfter = [](double seconds) { Scheduler::main().after(seconds, [] { QCoreApplication::exit(0); }); };
    const auto tabIndex = [&]() -> int {
        if (what == "camera") return 1;
        if (what == "history") return 2;
        if (what == "guides") return 3;
        if (what == "map") return 4;
        return -1;
    }();
    if (tabIndex >= 0) {
        ui::ViewController* tab = tabs.viewControllers().value(tabIndex);
        if (!tab) return QCoreApplication::exit(1);
        new PaintWatch(tab->view(), start, [report, quitAfter](double ms) {
            report("opened")(ms);
            quitAfter(0.5);
        });
        tabs.setSelectedIndex(tabIndex);
        return;
    }
    ui::ViewController* screen = nullptr;
    if (what == "guide") {
        auto* guide = new DetailsGuideViewController();
        guide->pdfName = QStringLiteral("1");
        screen = guide;
    } else if (what == "web") {
        auto* page =
            new WebViewController(qEnvironmentVariable("LUMIVEX_PROBE_URL"), QStringLiteral("<h1>Privacy Policy</h1>"));
        screen = page;
    } else {
        return QCoreApplication::exit(1);
    }
    // Loading the screen's view starts its work (the PDF, the web engine and the page).
    new PaintWatch(screen->view(), start, [report, quitAfter, what](double ms) {
        report("opened")(ms);
        if (what != "web") quitAfter(0.5);
    });
    if (auto* page = qobject_cast<WebViewController*>(screen)) {
        // The engine is loaded once the screen has painted its shipped copy.
        QObject::connect(page, &WebViewController::webViewCreated, page, [page, start, report, quitAfter] {
            QObject::connect(page->webView(), &ui::WebView::loadSucceeded, page, [start, report, quitAfter] {
                report("web-page")((monotonicSeconds() - start) * 1000.0);
                quitAfter(0.5);
            });
            QObject::connect(page->webView(), &ui::WebView::loadFailed, page, [quitAfter](const QString& why) {
                std::printf("web-page-failed %s\n", why.toUtf8().constData());
                std::fflush(stdout);
                quitAfter(0.1);
            });
        });
    }
    tabs.selectedViewController()->present(screen, false);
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
    // The web engine's plugin, where the app will look for it when a web page is opened.
    const QString engine = ui::WebView::enginePluginPath();
    printLine("web-engine", engine + (QFileInfo(engine).isFile() ? QString() : QStringLiteral(" missing")));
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
            Scheduler::main().after(2.0, [] { printIdleAndQuit("idle-rss-kb"); });
        });
    } else if (mode == "every-tab") {
        // Each tab once, a second and a half each, then back to the first and idle.
        whenTabsIdle(scene, [](AppTabBarController& tabs) {
            QPointer<AppTabBarController> guard(&tabs);
            const int count = int(tabs.viewControllers().size());
            for (int i = 1; i <= count; ++i)
                Scheduler::main().after(1.5 * i, [guard, i, count] {
                    if (guard) guard->setSelectedIndex(i % count);
                });
            Scheduler::main().after(1.5 * count + 2.0, [] { printIdleAndQuit("every-tab-rss-kb"); });
        });
    } else if (mode.startsWith("open-")) {
        whenTabsIdle(scene, [what = mode.mid(5)](AppTabBarController& tabs) { openForTheFirstTime(tabs, what); });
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
