#include "StoreTestSupport.h"

#include "Manager/CoreData/DeviceRepository.h"

#include <QDir>
#include <QSet>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumivex::testing {
namespace {

// Starts the writer with its standard output on a pipe.
struct Writer {
    pid_t pid = -1;
    int output = -1;

    Writer(const QString& store, const QString& tag) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const QByteArray storeArg = store.toUtf8(), tagArg = tag.toUtf8();
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(STORE_WRITER_PATH, STORE_WRITER_PATH, storeArg.constData(), tagArg.constData(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
    }

    // Reads what is there (waiting up to `ms` for something), appending to `text`.
    void read(QByteArray& text, int ms) {
        pollfd p{output, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return;
        char buffer[8192];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n > 0) text.append(buffer, n);
    }

    // Kills the writer and collects every line it finished before dying.
    QByteArray killAndDrain(QByteArray text) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        char buffer[8192];
        ssize_t n;
        while ((n = ::read(output, buffer, sizeof buffer)) > 0)
            text.append(buffer, n);
        ::close(output);
        return text;
    }
};

using StoreDurabilityTest = StoreTest;

TEST_F(StoreDurabilityTest, EverySaveThatReturnedSurvivesAKillAtAnyPoint) {
    constexpr int kills = 110;
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    std::mt19937 random(20240506);
    QSet<QString> wifi, ble, devices;
    for (int run = 0; run < kills; ++run) {
        Writer writer(storePath, QStringLiteral("r%1").arg(run));
        ASSERT_GT(writer.pid, 0);
        QByteArray text;
        // Some kills land while the store opens, most in the middle of writing.
        const int mode = run % 3;
        if (mode == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        } else {
            const int wanted = int(random() % (mode == 1 ? 20 : 400)) + 1;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (text.count('\n') < wanted && std::chrono::steady_clock::now() < deadline)
                writer.read(text, 50);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
        }
        text = writer.killAndDrain(text);
        for (const QByteArray& line : text.split('\n')) {
            if (line.size() < 3) continue;
            const QString value = QString::fromUtf8(line.mid(2));
            if (line[0] == 'W')
                wifi.insert(value);
            else if (line[0] == 'B')
                ble.insert(value);
            else if (line[0] == 'D')
                devices.insert(value);
        }
    }
    ASSERT_GT(wifi.size(), kills); // the writers did get work done

    {
        RawStore raw(storePath);
        EXPECT_EQ(raw.texts("PRAGMA integrity_check"), std::vector<QString>{QStringLiteral("ok")});
    }
    QSet<QString> storedWifi, storedBle, storedDevices;
    for (const auto& r : wifiHistory())
        storedWifi.insert(r.nameScanner.value_or(QString()));
    for (const auto& r : bleHistory())
        storedBle.insert(r.nameScannerBLE.value_or(QString()));
    for (const auto& d : DeviceRepository(store()).fetchAll())
        storedDevices.insert(d->id.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(storedWifi.contains(wifi)) << (wifi - storedWifi).size() << " Wi-Fi records lost";
    EXPECT_TRUE(storedBle.contains(ble)) << (ble - storedBle).size() << " Bluetooth records lost";
    EXPECT_TRUE(storedDevices.contains(devices)) << (devices - storedDevices).size() << " tracked devices lost";
    EXPECT_TRUE(console->lines().isEmpty()) << console->lines().join('\n').toStdString();
}

} // namespace
} // namespace lumivex::testing
