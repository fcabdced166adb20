// What a start of the app brings into memory: the heavy parts (the web engine with Chromium,
// Qt Quick and QML; the camera's media framework) are loaded when their screen is first used,
// never at start, and each still works when it is.
#include "Support/LoopbackHttpServer.h"

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct AppRun {
    int code = -1;
    QStringList lines;
    QString err;
    bool maps(const QString& library) const {
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("mapped ") + library)) return true;
        return false;
    }
    QString value(const QString& key) const {
        for (const QString& line : lines)
            if (line.startsWith(key + u' ')) return line.mid(key.size() + 1);
        return {};
    }
};

// The app offscreen with the Qt camera (no test pattern), a simulated Bluetooth room, fresh
// folders and the loopback product settings of the test main; the event loop keeps running
// so that a fixture server of the test can answer.
AppRun runApp(const QString& probe, const QString& probeUrl = {}) {
    QTemporaryDir home;
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("LUMIVEX_STARTUP_PROBE"), probe);
    env.insert(QStringLiteral("LUMIVEX_PROBE_URL"), probeUrl);
    env.remove(QStringLiteral("LUMIVEX_AUDIO"));
    QDir(home.path()).mkpath(QStringLiteral("config/lumivex"));
    QFile preferences(home.filePath(QStringLiteral("config/lumivex/preferences.json")));
    EXPECT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"onboarding": true})");
    preferences.close();
    process.setProcessEnvironment(env);
    const QString room = qEnvironmentVariable("LUMIVEX_RESOURCES") + QStringLiteral("/bluetooth/room.json");
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(LUMIVEX_APP_BINARY), {QStringLiteral("--radio"), QStringLiteral("sim:") + room});
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    AppRun run;
    run.code = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const char* const webEngineLibraries[] = {"libQt6WebEngineCore", "libQt6WebEngineWidgets", "libQt6Quick.", "libQt6Qml.",
                                          "libQt6QuickWidgets"};

} // namespace

TEST(StartupFootprint, StartAndEveryTabLeaveTheWebEngineUnloaded) {
    const AppRun idle = runApp(QStringLiteral("tabs"));
    ASSERT_EQ(idle.code, 0) << idle.err.toStdString();
    ASSERT_FALSE(idle.value(QStringLiteral("idle-rss-kb")).isEmpty()) << idle.lines.join(u'\n').toStdString();
    ASSERT_TRUE(idle.maps(QStringLiteral("libQt6Core"))) << "the probe lists what is mapped";
    for (const char* library : webEngineLibraries)
        EXPECT_FALSE(idle.maps(QString::fromLatin1(library))) << library << " at start";
    // The camera's media framework opens with the camera tab, not with the tabs.
    EXPECT_FALSE(idle.maps(QStringLiteral("libgstreamer"))) << "a camera session at start";

    const AppRun toured = runApp(QStringLiteral("every-tab"));
    ASSERT_EQ(toured.code, 0) << toured.err.toStdString();
    ASSERT_FALSE(toured.value(QStringLiteral("every-tab-rss-kb")).isEmpty());
    for (const char* library : webEngineLibraries)
        EXPECT_FALSE(toured.maps(QString::fromLatin1(library))) << library << " without a web page";
}

TEST(StartupFootprint, WebPageLoadsTheEngineWhenFirstOpened) {
    lumivex::testing::LoopbackHttpServer site([](const auto&) {
        lumivex::testing::LoopbackHttpServer::Reply reply;
        reply.contentType = "text/html";
        reply.body = "<html><body><h1>Privacy Policy (current)</h1></body></html>";
        return reply;
    });
    const AppRun run = runApp(QStringLiteral("open-web"), site.url(QStringLiteral("/privacy-policy")).toString());
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(run.value(QStringLiteral("opened")).isEmpty()) << run.lines.join(u'\n').toStdString();
    EXPECT_FALSE(run.value(QStringLiteral("web-page")).isEmpty())
        << run.lines.join(u'\n').toStdString() << run.err.toStdString();
    EXPECT_GE(site.requestCount(), 1u);
}
