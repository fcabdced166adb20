#include "ReportFixture.h"

#include "Manager/Report/ReportFiles.h"
#include "Manager/Report/ReportReader.h"
#include "Platform/Lan/Evidence/CameraVerdict.h"

#include <QFile>
#include <QProcess>
#include <QTimeZone>

namespace lumivex::testing {

void ReportTest::storeScene(const QString& cameraName) {
    const QString router = QStringLiteral("3C:A6:2F:00:00:01");
    CoreDataManager& s = store();
    // The scan on arrival: the router and the television.
    s.saveWiFiRecord(QStringLiteral("192.168.1.1"), QStringLiteral("fritz.box"), true, earlier, router, network,
                     QStringLiteral("AVM GmbH"));
    s.saveWiFiRecord(QStringLiteral("192.168.1.20"), QStringLiteral("tv"), false, earlier,
                     QStringLiteral("8C:79:F5:00:00:20"), network, QStringLiteral("Samsung"));

    // The scan after someone had been in the room.
    ScanContext place;
    place.latitude = 52.520008;
    place.longitude = 13.404954;
    place.accuracyMeters = 25;
    place.timeZone = QStringLiteral("Europe/Berlin");
    place.utcOffsetSeconds = 7200;
    place.gatewayMac = router;
    place.appVersion = QStringLiteral("0.1.0");
    s.saveScanPlace(ScanKind::wifi, wifiDate, place);
    s.saveWiFiRecord(QStringLiteral("192.168.1.1"), QStringLiteral("fritz.box"), true, wifiDate, router, network,
                     QStringLiteral("AVM GmbH"));
    s.saveWiFiRecord(QStringLiteral("192.168.1.20"), QStringLiteral("tv"), false, wifiDate,
                     QStringLiteral("8C:79:F5:00:00:20"), network, QStringLiteral("Samsung"));
    const WiFiDevice camera =
        s.saveWiFiRecord(QStringLiteral("192.168.1.33"), cameraName, false, wifiDate,
                         QStringLiteral("C0:56:E3:00:00:33"), network, QStringLiteral("Hangzhou Hikvision"))
            .record;
    CameraVerdict verdict;
    verdict.score = CameraScore::likely;
    verdict.reasons = {{QStringLiteral("rtspAnswer"), QStringLiteral("554"), QStringLiteral("answers RTSP on %1")}};
    ASSERT_TRUE(s.updateWiFiCamera(camera, verdict.storedText()));

    // The Bluetooth scan: no position known, the zone and version kept.
    ScanContext blePlace;
    blePlace.timeZone = QStringLiteral("Europe/Berlin");
    blePlace.utcOffsetSeconds = 7200;
    blePlace.appVersion = QStringLiteral("0.1.0");
    s.saveScanPlace(ScanKind::ble, bleDate, blePlace);
    s.saveBLERecord(bleDate, earbuds, QStringLiteral("My Pods"), true, -50);
    DeviceVerdict tag;
    tag.kind = DeviceKind::tracker;
    tag.reasons = {{QStringLiteral("findMyOfflineFinding"), QStringLiteral("Sends Find My offline-finding frames")}};
    s.saveBLERecord(bleDate, tracker, QStringLiteral("UNKNOWN"), false, -80, tag.storedText());
    s.saveBLERecord(bleDate, nameless, std::nullopt, false);
}

EvidenceReport ReportTest::newestReport() {
    EvidenceReport report;
    report.written = QDateTime::fromString(QStringLiteral("2025-05-01T12:30:00Z"), Qt::ISODate);
    report.appVersion = QStringLiteral("0.1.0");
    ReportReader reader(store().persistentContainer());
    for (ScanKind kind : {ScanKind::wifi, ScanKind::ble}) {
        auto scan = reader.newest(kind);
        EXPECT_TRUE(scan) << scan.error().description().toStdString();
        if (scan && *scan) report.scans.push_back(**scan);
    }
    return report;
}

ReportTest::Written ReportTest::writeFiles(const EvidenceReport& report, const QString& stem) {
    Written written;
    written.pdf = tempDir->filePath(stem + QStringLiteral(".pdf"));
    const ReportFiles files = ReportFiles::besidePdf(written.pdf);
    written.json = files.json;
    const Status status = writeReportFiles(report, files, ReportPaper::a4);
    EXPECT_TRUE(status) << status.error().description().toStdString();
    QFile json(written.json);
    if (json.open(QIODevice::ReadOnly)) written.jsonBytes = json.readAll();
    QJsonParseError error;
    written.document = QJsonDocument::fromJson(written.jsonBytes, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return written;
}

QString ReportTest::pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000)) return {};
    // Lines as the page breaks them run together, so that a sentence reads as one.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QString ReportTest::pdfInfo(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace lumivex::testing
