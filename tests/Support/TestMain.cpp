#include "Support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef LUMIVEX_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's own folders are never touched by a test run.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("LUMIVEX_RESOURCES")) qputenv("LUMIVEX_RESOURCES", LUMIVEX_TEST_RESOURCES);
    // The plugins as the build made them (a test program does not sit beside the app).
    if (qEnvironmentVariableIsEmpty("LUMIVEX_PLUGINS")) qputenv("LUMIVEX_PLUGINS", LUMIVEX_TEST_PLUGINS);
    // Nor its speakers: the app's sound goes to a silent sink.
    qputenv("LUMIVEX_AUDIO", "silent");
    // No test reaches a public service by accident: unless a test points them at its own
    // fixture server, map tiles and Overpass go to a closed port on the loopback.
    QFile safeConfig(home.path() + "/product.json");
    if (safeConfig.open(QIODevice::WriteOnly)) {
        safeConfig.write(R"({"tileUrl": "http://127.0.0.1:9/{z}/{x}/{y}.png",
                             "overpassEndpoint": "http://127.0.0.1:9/api/interpreter"})");
        safeConfig.close();
        qputenv("LUMIVEX_CONFIG", safeConfig.fileName().toUtf8());
    }
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
