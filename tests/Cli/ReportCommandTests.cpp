// lumivex-scan report as a user runs it: on a store the app filled, in a process of its own.
#include "ScanProcess.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Report/ReportJson.h"
#include "Manager/Report/ReportReader.h"
#include "Manager/Report/ReportSummary.h"
#include "Platform/Lan/Evidence/CameraVerdict.h"
#include "UI/Localization/Catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

const QDateTime wifiDate = QDateTime::fromString(QStringLiteral("2025-05-01T12:03:22.125Z"), Qt::ISODateWithMs);
const QDateTime bleDate = QDateTime::fromString(QStringLiteral("2025-05-01T12:05:00Z"), Qt::ISODate);

// What the app stored: a Wi-Fi scan with a camera and a Bluetooth scan with a tracker.
void fillStore(const QString& path) {
    CoreDataManager store(path);
    ScanContext place = ScanContext::now(wifiDate);
    place.gatewayMac = QStringLiteral("3C:A6:2F:00:00:01");
    store.saveScanPlace(ScanKind::wifi, wifiDate, place);
    store.saveWiFiRecord(QStringLiteral("192.168.1.1"), QStringLiteral("router"), true, wifiDate,
                         QStringLiteral("3C:A6:2F:00:00:01"), QStringLiteral("192.168.1.0/24"), QStringLiteral("AVM"));
    const WiFiDevice camera =
        store
            .saveWiFiRecord(QStringLiteral("192.168.1.33"), QStringLiteral("IPC"), false, wifiDate,
                            QStringLiteral("C0:56:E3:00:00:33"), QStringLiteral("192.168.1.0/24"))
            .record;
    CameraVerdict verdict;
    verdict.score = CameraScore::likely;
    ASSERT_TRUE(store.updateWiFiCamera(camera, verdict.storedText()));
    DeviceVerdict tag;
    tag.kind = DeviceKind::tracker;
    store.saveBLERecord(bleDate, QUuid::createUuid(), QStringLiteral("UNKNOWN"), false, -80, tag.storedText());
}

QJsonObject jsonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

class ReportCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { Catalogue::setLanguage(QStringLiteral("en")); }
    void TearDown() override { Catalogue::setLanguage(QString()); }
    ScanProcess p;
};

TEST_F(ReportCommandTest, TheNewestScansGoIntoAPdfAndAJsonWithTheSameFactsAsTheApp) {
    fillStore(p.storePath());
    const QString pdf = p.home() + QStringLiteral("/out/report.pdf");
    QDir().mkpath(p.home() + QStringLiteral("/out"));
    ASSERT_EQ(p.run({"report", "--last", "all", "--pdf", pdf}), 0) << p.err.toStdString();
    EXPECT_EQ(p.out, (QStringList{"1 device looks like a camera and 1 device looks like a tracker.", "PDF: " + pdf,
                                  "JSON: " + p.home() + "/out/report.json"}));

    // The app's own reading of the same store gives the same JSON, but for when it was written.
    CoreDataManager store(p.storePath());
    ASSERT_TRUE(store.loadStore());
    EvidenceReport report;
    report.appVersion = QStringLiteral(LUMIVEX_VERSION);
    for (ScanKind kind : {ScanKind::wifi, ScanKind::ble})
        report.scans.push_back(**ReportReader(store.persistentContainer()).newest(kind));
    QJsonObject app = QJsonDocument::fromJson(reportJson(report, summarySentence(findingsOf(report)), "en")).object();
    QJsonObject command = jsonFile(p.home() + QStringLiteral("/out/report.json"));
    app.remove("written");
    command.remove("written");
    EXPECT_EQ(command, app);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("1 device looks like a camera")));
}

TEST_F(ReportCommandTest, AScanIsChosenByItsDateInTheUsersLanguage) {
    fillStore(p.storePath());
    p.language = QStringLiteral("de_DE.UTF-8");
    const QString minute = wifiDate.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    const QString json = p.home() + QStringLiteral("/wifi.json");
    const QString pdf = p.home() + QStringLiteral("/wifi.pdf");
    ASSERT_EQ(p.run({"report", "--scan", minute, "--kind", "wifi", "--pdf", pdf, "--json", json, "--paper", "letter"}),
              0)
        << p.err.toStdString();
    const QJsonObject report = jsonFile(json);
    EXPECT_EQ(report.value("language").toString(), "de");
    const QJsonArray scans = report.value("scans").toArray();
    ASSERT_EQ(scans.size(), 1);
    EXPECT_EQ(scans[0].toObject().value("kind").toString(), "wifi");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Beweisbericht"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 Gerät sieht wie eine Kamera aus.")));

    // The exact date of an earlier report finds the same scan; the JSON alone is enough.
    const QString exact = scans[0].toObject().value("date").toString();
    const QString again = p.home() + QStringLiteral("/again.json");
    ASSERT_EQ(p.run({"report", "--scan", exact, "--json", again}), 0) << p.err.toStdString();
    EXPECT_EQ(jsonFile(again).value("scans").toArray().size(), 1);
}

TEST_F(ReportCommandTest, WhatCannotBeReportedIsSaidWithItsExitCode) {
    struct Case {
        const char* what;
        bool stored;
        QStringList args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"no store yet", false, {"report", "--last", "all", "--json", "r.json"}, 1, "there is no stored scan yet"},
        {"no scan then", true, {"report", "--scan", "2020-01-01", "--json", "r.json"}, 1, "no stored scan matches"},
        {"no kind", true, {"report", "--last", "zigbee", "--json", "r.json"}, 2, "--last is wifi, ble or all"},
        {"no date", true, {"report", "--scan", "yesterday", "--json", "r.json"}, 2, "--scan needs a date"},
        {"both ways",
         true,
         {"report", "--last", "all", "--scan", "2025-05-01", "--json", "r.json"},
         2,
         "give either --last or --scan"},
        {"no file", true, {"report", "--last", "all"}, 2, "give --pdf or --json"},
        {"a folder that is not there",
         true,
         {"report", "--last", "all", "--pdf", "/nonexistent/r.pdf"},
         1,
         "could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanProcess run;
        if (c.stored) fillStore(run.storePath());
        EXPECT_EQ(run.run(c.args), c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(run.storePath()) && !c.stored) << "a report never makes a store";
    }
}

} // namespace
} // namespace lumivex::testing
