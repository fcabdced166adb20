#include "ScanProcess.h"

#include "Support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumivex::testing {
namespace {

const QString injected = QStringLiteral("supportEmail=a@b\r\nX-Injected: yes");

QStringList errorLines(const ScanProcess& scan) {
    return scan.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A setting with a line break never reaches a request: refused on the command line before
// anything is sent, left out of a settings file with one line while the rest of it is used.
TEST(HostileInput, SettingsWithLineBreaksNeverReachARequest) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Reply{200, "application/json", R"({"elements":[]})"};
    });
    ScanProcess scan;
    const QStringList cameras{QStringLiteral("cameras"), QStringLiteral("--bbox"), QStringLiteral("1,2,3,4"),
                              QStringLiteral("--endpoint"), server.url(QStringLiteral("/api/interpreter")).toString()};

    EXPECT_EQ(scan.run(QStringList{QStringLiteral("--config"), injected} + cameras), 2);
    ASSERT_EQ(errorLines(scan).size(), 1) << scan.err.toStdString();
    EXPECT_TRUE(errorLines(scan)[0].contains(QStringLiteral("\"supportEmail\""))) << scan.err.toStdString();
    EXPECT_EQ(server.requestCount(), 0u);

    scan.extraEnvironment.insert(
        QStringLiteral("LUMIVEX_CONFIG"),
        scan.write(QStringLiteral("product.json"),
                   R"({"supportEmail": "a@b\r\nX-Injected: yes", "websiteHost": "example.org"})"));
    ASSERT_EQ(scan.run(cameras), 0) << scan.err.toStdString();
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests().at(0);
    EXPECT_FALSE(request.headers.contains("x-injected"));
    EXPECT_TRUE(request.headers.value("user-agent").contains("example.org"))
        << request.headers.value("user-agent").toStdString();
    EXPECT_FALSE(request.headers.value("user-agent").contains("a@b"));
    EXPECT_EQ(errorLines(scan).filter(QStringLiteral("\"supportEmail\"")).size(), 1) << scan.err.toStdString();
}

// Files that are no files (a device, a pipe nobody writes) are refused at once with one line:
// a settings file is left out and the command goes on; a radio script stops it, as a bad one
// does.
TEST(HostileInput, FilesThatAreNoFilesAreRefusedAtOnce) {
    ScanProcess scan;
    const QString fifo = scan.home() + QStringLiteral("/radio.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();

    scan.extraEnvironment.insert(QStringLiteral("LUMIVEX_CONFIG"), QStringLiteral("/dev/zero"));
    EXPECT_EQ(scan.run({QStringLiteral("--help")}), 0) << scan.err.toStdString();
    ASSERT_EQ(errorLines(scan).size(), 1) << scan.err.toStdString();
    EXPECT_TRUE(errorLines(scan)[0].contains(QStringLiteral("/dev/zero is a character device")))
        << scan.err.toStdString();
    scan.extraEnvironment.clear();

    for (const QString& radio : {QStringLiteral("/dev/zero"), fifo}) {
        SCOPED_TRACE(radio.toStdString());
        EXPECT_EQ(scan.run({QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio}), 2);
        EXPECT_EQ(scan.exitStatus, QProcess::NormalExit);
        ASSERT_EQ(errorLines(scan).size(), 1) << scan.err.toStdString();
        EXPECT_TRUE(errorLines(scan)[0].contains(QStringLiteral("not a regular file"))) << scan.err.toStdString();
    }
    // Nothing waited for a writer or read on without end.
    EXPECT_LT(timer.elapsed(), 30000);
}

// A room flooded with senders: the list keeps the most recent up to its cap, and the command
// says on its error stream why devices are missing.
TEST(HostileInput, AFloodedRoomIsListedUpToTheCapAndSaidSo) {
    ScanProcess scan;
    QByteArray script = R"({"peripherals":[)";
    for (int i = 0; i < 3000; ++i)
        script += (i ? "," : "") + QStringLiteral(R"({"name":"dev-%1","start":%2,"interval":1.0,"rssi":[-60]})")
                                       .arg(i)
                                       .arg((i % 100) * 0.01)
                                       .toUtf8();
    script += "]}";
    const QString radio = scan.write(QStringLiteral("crowd.json"), script);
    ASSERT_EQ(scan.run({QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio,
                        QStringLiteral("--seconds"), QStringLiteral("1.2")}),
              0)
        << scan.err.toStdString();
    // Nine tenths of the cap and more: the least recently heard tenth goes at once when full.
    const auto listed = scan.out.filter(QRegularExpression(QStringLiteral(" dev-\\d+$"))).size();
    EXPECT_LE(listed, 2000) << scan.err.toStdString();
    EXPECT_GE(listed, 1800) << scan.err.toStdString();
    // The newest senders are kept; those not heard for longest went.
    EXPECT_EQ(scan.out.filter(QRegularExpression(QStringLiteral(" dev-2999$"))).size(), 1);
    EXPECT_EQ(scan.out.filter(QRegularExpression(QStringLiteral(" dev-50$"))).size(), 0);
    ASSERT_EQ(errorLines(scan).size(), 1) << scan.err.toStdString();
    EXPECT_TRUE(errorLines(scan)[0].contains(QStringLiteral("more devices were heard than are kept")))
        << scan.err.toStdString();
}

} // namespace
} // namespace lumivex::testing
