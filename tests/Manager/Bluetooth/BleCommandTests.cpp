#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

// lumivex-scan ble as a user runs it, on a simulated radio, with its own data folder.
class BleCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QString writeScript(const QByteArray& json) {
        const QString path = home.filePath(QStringLiteral("radio.json"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
    int run(const QStringList& args) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("LUMIVEX_FIXED_POSITION"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LUMIVEX_SCAN_BINARY), QStringList{QStringLiteral("ble")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    QTemporaryDir home;
    QStringList out;
    QString err;
};

TEST_F(BleCommandTest, PrintsTheMergedListAsJsonLines) {
    const QUuid tracked = QUuid::fromString(QLatin1String("5b0c3e97-1d6a-4f28-b9e4-2a7c8d6e0f43"));
    // A tracked device in the user's store, heard in this scan, plus one that is not heard.
    {
        CoreDataManager store(
            QDir(home.filePath(QStringLiteral("data/lumivex"))).filePath(QStringLiteral("Korvanta.sqlite")));
        DeviceRepository repository(store);
        ASSERT_TRUE(repository.create(Device(tracked, QStringLiteral("My Band"), std::nullopt, Location{1, 2})));
        ASSERT_TRUE(
            repository.create(Device(QUuid::createUuid(), QStringLiteral("Keys"), std::nullopt, Location{3, 4})));
    }

    const QString script = writeScript(R"({ "peripherals": [
        { "id": "3f2a9c1e-7b44-4d0a-9e61-0c5b8a2d4f10", "name": "Galaxy Buds2 Pro", "start": 0.05, "interval": 0.1, "rssi": -59,
          "appearance": 2369 },
        { "id": "7a1d5e3f-0b8c-4e62-9f47-3c2b1a0d9e86", "start": 0.05, "interval": 0.1, "rssi": 0,
          "manufacturerData": { "0x004C": "12 19 10 5e 3a 91" } },
        { "id": "5b0c3e97-1d6a-4f28-b9e4-2a7c8d6e0f43", "name": "Band 6", "start": 0.05, "interval": 0.1, "rssi": -80 } ] })");
    ASSERT_EQ(
        run({QStringLiteral("--radio"), QStringLiteral("sim:") + script, QStringLiteral("--seconds"),
             QStringLiteral("0.6"), QStringLiteral("--position"), QStringLiteral("10,20"), QStringLiteral("--json")}),
        0)
        << err.toStdString();
    ASSERT_EQ(out.size(), 4) << out.join(QLatin1Char('\n')).toStdString();
    auto line = [&](int i) { return QJsonDocument::fromJson(out[i].toUtf8()).object(); };
    EXPECT_EQ(line(0).value(QStringLiteral("id")).toString(), QStringLiteral("3F2A9C1E-7B44-4D0A-9E61-0C5B8A2D4F10"));
    EXPECT_EQ(line(0).value(QStringLiteral("name")).toString(), QStringLiteral("Galaxy Buds2 Pro"));
    EXPECT_NEAR(line(0).value(QStringLiteral("distanceMeters")).toDouble(), 1.01076, 1e-4);
    EXPECT_EQ(line(1).value(QStringLiteral("name")).toString(), QStringLiteral("UNKNOWN"));
    // Heard at 0 dBm, which no radio receives: no distance.
    EXPECT_EQ(line(1).value(QStringLiteral("rssi")).toInt(), 0);
    EXPECT_TRUE(line(1).value(QStringLiteral("distanceMeters")).isNull());
    EXPECT_EQ(line(2).value(QStringLiteral("name")).toString(), QStringLiteral("Band 6"));
    EXPECT_EQ(line(2).value(QStringLiteral("rssi")).toInt(), -80);
    EXPECT_TRUE(line(2).value(QStringLiteral("isTracked")).toBool());
    EXPECT_NEAR(line(2).value(QStringLiteral("distanceMeters")).toDouble(), 9.52, 0.01);
    // What each heard device is, with the evidence in stable English; nothing for one not heard.
    auto reasons = [&](int i) {
        QStringList texts;
        for (const auto& r : line(i).value(QStringLiteral("reasons")).toArray())
            texts << r.toString();
        return texts.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(line(0).value(QStringLiteral("kind")).toString(), QStringLiteral("audio"));
    EXPECT_EQ(reasons(0), "Says it is headphones, a headset or earbuds|Has the name of headphones or a speaker");
    EXPECT_EQ(line(1).value(QStringLiteral("kind")).toString(), QStringLiteral("tracker"));
    EXPECT_EQ(reasons(1), "Sends Find My offline-finding frames (an AirTag or another Find My tag)");
    EXPECT_EQ(line(2).value(QStringLiteral("kind")).toString(), QStringLiteral("unknown"));
    EXPECT_EQ(line(3).value(QStringLiteral("kind")).toString(), QStringLiteral("unknown"));
    EXPECT_TRUE(line(3).value(QStringLiteral("reasons")).toArray().isEmpty());
    EXPECT_EQ(line(3).value(QStringLiteral("name")).toString(), QStringLiteral("Keys"));
    EXPECT_TRUE(line(3).value(QStringLiteral("rssi")).isNull());
    EXPECT_TRUE(line(3).value(QStringLiteral("distanceMeters")).isNull());

    // The heard tracked device now stands where the machine said it was.
    {
        CoreDataManager store(
            QDir(home.filePath(QStringLiteral("data/lumivex"))).filePath(QStringLiteral("Korvanta.sqlite")));
        DeviceRepository repository(store);
        bool found = false;
        for (const auto& d : repository.fetchAll()) {
            if (d->id != tracked) continue;
            found = true;
            EXPECT_EQ(d->location, (Location{10, 20}));
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(BleCommandTest, TextModeShowsTheKind) {
    const QString script = writeScript(R"({ "peripherals": [
        { "name": "ESP32-CAM", "start": 0.05, "interval": 0.1, "rssi": -60 },
        { "name": "Band", "start": 0.05, "interval": 0.1, "rssi": 127 } ] })");
    ASSERT_EQ(run({QStringLiteral("--radio"), QStringLiteral("sim:") + script, QStringLiteral("--seconds"),
                   QStringLiteral("0.4")}),
              0)
        << err.toStdString();
    ASSERT_EQ(out.size(), 3); // a header, then the devices
    EXPECT_TRUE(
        out[0].contains(QRegularExpression(QStringLiteral("^ID\\s+SIGNAL\\s+DISTANCE\\s+STATUS\\s+KIND\\s+NAME$"))))
        << out[0].toStdString();
    EXPECT_TRUE(out[1].contains(QRegularExpression(QStringLiteral("suspicious\\s+camera\\s+ESP32-CAM$"))))
        << out[1].toStdString();
    // An unknown kind, and a strength of 127 that gives no reading and no distance: last.
    EXPECT_TRUE(out[2].contains(QRegularExpression(QStringLiteral("\\s-\\s+-\\s+suspicious\\s+-\\s+Band$"))))
        << out[2].toStdString();
}

TEST_F(BleCommandTest, FailsWithAOneLineReasonWhenTheRadioCannotScan) {
    struct Case {
        const char* state;
        const char* reason;
    };
    for (const Case& c :
         {Case{"unsupported", "not available"}, Case{"unauthorized", "refused"}, Case{"poweredOff", "switched off"}}) {
        const QString script = writeScript(QStringLiteral(R"({ "state": "%1" })").arg(QLatin1String(c.state)).toUtf8());
        EXPECT_EQ(run({QStringLiteral("--radio"), QStringLiteral("sim:") + script, QStringLiteral("--seconds"),
                       QStringLiteral("0.3")}),
                  1)
            << c.state;
        EXPECT_TRUE(err.contains(QLatin1String(c.reason))) << c.state << ": " << err.toStdString();
        EXPECT_EQ(err.trimmed().count(QLatin1Char('\n')), 0) << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST_F(BleCommandTest, RejectsBadArguments) {
    for (const QStringList& args :
         {QStringList{"--seconds", "0"}, QStringList{"--seconds", "soon"},
          QStringList{"--radio", "sim:/nonexistent/radio.json"}, QStringList{"--radio", "usb"},
          QStringList{"--position", "100,0"}, QStringList{"--verbose"}}) {
        EXPECT_EQ(run(args), 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    // A script that would do nothing, or not what it says, is refused before anything runs.
    for (const char* json :
         {"{}", R"({"peripherals":{"name":"Buds"}})", R"({"peripherals":[{"start":1e12,"rssi":-50}]})"}) {
        const QString script = writeScript(json);
        EXPECT_EQ(run({QStringLiteral("--radio"), QStringLiteral("sim:") + script}), 2) << json;
        EXPECT_TRUE(err.contains(script)) << err.toStdString();
        EXPECT_EQ(err.trimmed().count(QLatin1Char('\n')), 0) << err.toStdString();
    }
}

} // namespace
} // namespace lumivex
