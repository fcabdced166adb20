// One app per user and data folder: what a later start finds, and what it leaves behind.
#include "Platform/Desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lumivex;

namespace {

const QString appId = QStringLiteral("app.lumivex.Lumivex");

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct SingleInstanceTest : ::testing::Test {
    QTemporaryDir runtime;
    QTemporaryDir data;
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheFirstToComeForwardAndEnds) {
    SingleInstance first(appId, data.path(), runtime.path());
    ASSERT_TRUE(first.claim());
    QStringList tokens;
    QObject::connect(&first, &SingleInstance::activationRequested, [&](const QString& t) { tokens << t; });

    qputenv("XDG_ACTIVATION_TOKEN", "token-from-the-shell_42");
    SingleInstance second(appId, data.path(), runtime.path());
    EXPECT_FALSE(second.claim());
    qunsetenv("XDG_ACTIVATION_TOKEN");
    ASSERT_TRUE(processEventsUntil([&] { return !tokens.isEmpty(); }));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("token-from-the-shell_42")});

    // Another profile is another app; the socket is the user's alone.
    QTemporaryDir otherData;
    SingleInstance other(appId, otherData.path(), runtime.path());
    EXPECT_TRUE(other.claim());
    EXPECT_NE(other.socketPath(), first.socketPath());
    EXPECT_EQ(QFile::permissions(first.socketPath()) &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}

// "Show" on a notification of the background watch starts the app with --watch-tracker: the
// running app is asked to come forward and to show that tracker.
TEST_F(SingleInstanceTest, ALaterStartForATrackerAsksTheFirstToShowIt) {
    SingleInstance first(appId, data.path(), runtime.path());
    ASSERT_TRUE(first.claim());
    QStringList tokens;
    QList<qint64> trackers;
    QObject::connect(&first, &SingleInstance::activationRequested, [&](const QString& t) { tokens << t; });
    QObject::connect(&first, &SingleInstance::trackerRequested, [&](qint64 t) { trackers << t; });

    SingleInstance second(appId, data.path(), runtime.path());
    EXPECT_FALSE(second.claim(qint64(42)));
    ASSERT_TRUE(processEventsUntil([&] { return !trackers.isEmpty(); }));
    EXPECT_EQ(trackers, QList<qint64>{42});
    EXPECT_EQ(tokens, QStringList{QString()});
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedAppIsTakenOver) {
    QString path;
    {
        SingleInstance crashed(appId, data.path(), runtime.path());
        path = crashed.socketPath();
    }
    // What a killed app leaves: the socket file, with nobody listening on it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance next(appId, data.path(), runtime.path());
    EXPECT_TRUE(next.claim());
    SingleInstance after(appId, data.path(), runtime.path());
    EXPECT_FALSE(after.claim());
}

TEST_F(SingleInstanceTest, OnlyAPlainActivationComesThrough) {
    SingleInstance first(appId, data.path(), runtime.path());
    ASSERT_TRUE(first.claim());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    QObject::connect(&first, &SingleInstance::trackerRequested, [&] { ++activations; });
    const QByteArray messages[] = {"quit\n",
                                   "activate \x1b]0;title\x07\n",
                                   "activate " + QByteArray(4000, 'x') + "\n",
                                   "activate",
                                   "activate tracker=-3\n",
                                   "activate tracker=7 tracker=8\n",
                                   "activate tracker=seven\n",
                                   "activate one two\n"};
    for (const QByteArray& message : messages) {
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(message);
        socket.waitForBytesWritten(1000);
        processEventsUntil([] { return false; }, 200);
        socket.abort();
    }
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(activations, 0);
}

} // namespace
