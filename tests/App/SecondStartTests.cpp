// The app started again while it runs, as from a launcher: the second start brings the first
// one forward and ends; a first one that crashed leaves nothing that stops the next start.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct SecondStartTest : ::testing::Test {
    QTemporaryDir home;

    void SetUp() override {
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }

    // The app offscreen, with its own folders (the profile decides which app is "the same").
    std::unique_ptr<QProcess> start() {
        auto process = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        process->setProcessEnvironment(env);
        // No Bluetooth adapter or camera needed.
        const QString room = qEnvironmentVariable("LUMIVEX_RESOURCES") + QStringLiteral("/bluetooth/room.json");
        process->start(QStringLiteral(LUMIVEX_APP_BINARY), {QStringLiteral("--radio"), QStringLiteral("sim:") + room,
                                                            QStringLiteral("--camera"), QStringLiteral("pattern")});
        // Without an event loop here, only this moves the process past its start.
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    // The running app's socket, once it listens.
    bool listening(int timeoutMs = 30000) const {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (!QDir(runtime()).entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty()) return true;
            QThread::msleep(50);
        }
        return false;
    }
};

TEST_F(SecondStartTest, BringsTheRunningAppForwardAndEnds) {
    auto first = start();
    ASSERT_TRUE(listening()) << first->readAllStandardError().toStdString();

    auto second = start();
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()),
              QStringLiteral("Lumivex is already running: its window was brought to the front.\n"));
    EXPECT_EQ(first->state(), QProcess::Running);

    // Killed, the first leaves its socket behind: the next start is a first start again.
    first->kill();
    first->waitForFinished(5000);
    auto third = start();
    EXPECT_FALSE(third->waitForFinished(3000)) << third->readAllStandardError().toStdString();
    auto fourth = start();
    ASSERT_TRUE(fourth->waitForFinished(20000));
    EXPECT_EQ(fourth->exitCode(), 0);
    third->kill();
    third->waitForFinished(5000);
}

} // namespace
