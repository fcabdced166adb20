#include "ScanProcess.h"

#include "Support/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

// Escape sequences, a bell, a forged line, a NUL that would cut the line, a right-to-left
// override, as a nearby device or a map editor could send them.
const QString hostile =
    QStringLiteral("cam\x1b[31mRED\x07\r\nAA-BB  -20 dBm  tracked") + QChar(0) + QStringLiteral("cut\u202egnp.exe");
const QString escaped = QStringLiteral("cam\\x1b[31mRED\\x07\\r\\nAA-BB  -20 dBm  tracked\\x00cut\\u202egnp.exe");

bool hasHiddenCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0x202e) return true;
    return false;
}

QByteArray jsonText(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

TEST(HostileText, BluetoothNamesAreEscapedInTextAndExactInJson) {
    ScanProcess scan;
    const QString radio = scan.write(
        QStringLiteral("radio.json"),
        R"({"peripherals":[{"id":"3f2a9c1e-7b44-4d0a-9e61-0c5b8a2d4f10","start":0.05,"interval":0.1,"rssi":-60,"name":)" +
            jsonText(hostile) + "}]}");
    const QStringList common{QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio,
                             QStringLiteral("--seconds"), QStringLiteral("0.4")};

    ASSERT_EQ(scan.run(common), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 2) << scan.out.join('\n').toStdString(); // the header, the device
    EXPECT_TRUE(scan.out[1].endsWith(escaped)) << scan.out[1].toStdString();
    EXPECT_FALSE(hasHiddenCharacter(scan.out[1])) << scan.out[1].toStdString();

    ASSERT_EQ(scan.run(common + QStringList{QStringLiteral("--json")}), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(scan.out[0].toUtf8()).object().value(QStringLiteral("name")).toString(), hostile);
}

TEST(HostileText, CameraDescriptionsArriveCleanedInBothForms) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Reply{
            200, "application/json",
            R"({"elements":[{"id":7,"lat":1.5,"lon":2.5,"tags":{"description":"gate\u001b]0;pwned\u0007\nfake 8\t1.0\t1.0\u202e"}}]})"};
    });
    ScanProcess scan;
    const QStringList common{QStringLiteral("cameras"), QStringLiteral("--bbox"), QStringLiteral("1,2,3,4"),
                             QStringLiteral("--endpoint"), server.url(QStringLiteral("/api/interpreter")).toString()};
    ASSERT_EQ(scan.run(common), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 1) << scan.out.join('\n').toStdString();
    EXPECT_EQ(scan.out[0], QStringLiteral("7\t1.5\t2.5\tgate]0;pwned fake 8 1.0 1.0"));

    ASSERT_EQ(scan.run(common + QStringList{QStringLiteral("--json")}), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(scan.out[0].toUtf8()).object().value(QStringLiteral("description")).toString(),
              QStringLiteral("gate]0;pwned fake 8 1.0 1.0"));
}

} // namespace
} // namespace lumivex::testing
