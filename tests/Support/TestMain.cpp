#include "Support/TestSupport.h"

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
    // Nor its speakers: the app's sound goes to a silent sink.
    qputenv("LUMIVEX_AUDIO", "silent");
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
