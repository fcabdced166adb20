// Evidence reports read back: the JSON against what the store kept, the PDF's text in each
// language, the checksum that ties the two, and names chosen to break them.
#include "ReportFixture.h"

#include "Manager/Report/ReportFiles.h"
#include "Manager/Report/ReportJson.h"
#include "Manager/Report/ReportPaper.h"
#include "Manager/Report/ReportPdfWriter.h"
#include "Manager/Report/ReportReader.h"
#include "Manager/Report/ReportSummary.h"
#include "UI/Localization/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace lumivex::testing {
namespace {

QJsonArray array(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toArray();
}

TEST_F(ReportTest, TheJsonSaysWhatTheStoreKeptAboutEachScan) {
    storeScene();
    const Written written = writeFiles(newestReport());
    const QJsonObject& json = written.document;
    EXPECT_EQ(json.value("format").toString(), "lumivex-evidence-report");
    EXPECT_EQ(json.value("app").toString(), "0.1.0");
    const QJsonArray scans = array(json, "scans");
    ASSERT_EQ(scans.size(), 2);

    // When and where, in the zone the scan was made in.
    const QJsonObject wifi = scans[0].toObject();
    EXPECT_EQ(wifi.value("kind").toString(), "wifi");
    EXPECT_EQ(wifi.value("date").toString(), "2025-05-01T14:03:22.125+02:00");
    EXPECT_EQ(wifi.value("dateUtc").toString(), "2025-05-01T12:03:22.125Z");
    EXPECT_EQ(wifi.value("timeZone").toString(), "Europe/Berlin");
    EXPECT_EQ(wifi.value("subnet").toString(), network);
    const QJsonObject recorded = wifi.value("recorded").toObject();
    EXPECT_DOUBLE_EQ(recorded.value("position").toObject().value("latitude").toDouble(), 52.520008);
    EXPECT_DOUBLE_EQ(recorded.value("position").toObject().value("longitude").toDouble(), 13.404954);
    EXPECT_DOUBLE_EQ(recorded.value("position").toObject().value("accuracyMeters").toDouble(), 25);
    EXPECT_EQ(recorded.value("gatewayMac").toString(), "3C:A6:2F:00:00:01");

    // Each host once, the user's own first; the camera is new since the earlier scan.
    struct Host {
        QString group, name, ip, mac, maker;
        bool isNew;
        QString score;
        bool operator==(const Host&) const = default;
    };
    std::vector<Host> hosts;
    for (const QJsonValue& value : array(wifi, "hosts")) {
        const QJsonObject h = value.toObject();
        hosts.push_back({h.value("group").toString(), h.value("name").toString(), h.value("ip").toString(),
                         h.value("mac").toString(), h.value("maker").toString(), h.value("new").toBool(),
                         h.value("camera").toObject().value("score").toString()});
    }
    const std::vector<Host> expected{
        {"own", "fritz.box", "192.168.1.1", "3C:A6:2F:00:00:01", "AVM GmbH", false, ""},
        {"other", "tv", "192.168.1.20", "8C:79:F5:00:00:20", "Samsung", false, ""},
        {"other", "IPC-4F21", "192.168.1.33", "C0:56:E3:00:00:33", "Hangzhou Hikvision", true, "likely"},
    };
    EXPECT_EQ(hosts, expected);
    const QJsonArray reasons = array(array(wifi, "hosts")[2].toObject().value("camera").toObject(), "reasons");
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons[0].toObject().value("text").toString(), "answers RTSP on 554");

    // Bluetooth: the strongest signal with its distance, and what the device looked like.
    const QJsonObject ble = scans[1].toObject();
    EXPECT_EQ(ble.value("date").toString(), "2025-05-01T14:05:00.000+02:00");
    EXPECT_TRUE(ble.value("recorded").toObject().value("position").isNull());
    EXPECT_TRUE(ble.value("subnet").isNull());
    struct Device {
        QString group, id, name;
        QJsonValue rssi, metres, kind;
        bool operator==(const Device&) const = default;
    };
    std::vector<Device> devices;
    for (const QJsonValue& value : array(ble, "devices")) {
        const QJsonObject d = value.toObject();
        devices.push_back({d.value("group").toString(), d.value("id").toString(), d.value("name").toString(),
                           d.value("strongestRssi"), d.value("distanceMeters"), d.value("kind")});
    }
    const std::vector<Device> expectedDevices{
        {"own", "11111111-2222-3333-4444-555555555555", "My Pods", -50, 0.19, QJsonValue::Null},
        {"other", "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE", "UNKNOWN", -80, 9.52, "tracker"},
        {"other", "99999999-8888-7777-6666-555555555555", "", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null},
    };
    EXPECT_EQ(devices, expectedDevices);

    const QJsonObject summary = json.value("summary").toObject();
    EXPECT_EQ(summary.value("likelyCameras").toInt(), 1);
    EXPECT_EQ(summary.value("trackers").toInt(), 1);
    EXPECT_EQ(summary.value("text").toString(), "1 device looks like a camera and 1 device looks like a tracker.");
}

TEST_F(ReportTest, AScanStoredBeforeItsPlaceWasKeptSaysSoInsteadOfGuessing) {
    // As an older version of the app left it: records, no place.
    store().saveWiFiRecord(QStringLiteral("10.0.0.7"), QStringLiteral("printer"), false, wifiDate);
    const Written written = writeFiles(newestReport());
    const QJsonObject scan = array(written.document, "scans")[0].toObject();
    EXPECT_TRUE(scan.value("recorded").isNull());
    EXPECT_TRUE(scan.value("timeZone").isNull());
    EXPECT_TRUE(scan.value("subnet").isNull());
    const QString text = pdfText(written.pdf);
    EXPECT_TRUE(text.contains("not stored with this scan")) << text.toStdString();
    EXPECT_TRUE(text.contains("time zone of this computer")) << text.toStdString();
}

TEST_F(ReportTest, ABluetoothScanThatHeardNoOneElseIsAReportedScanWithNothingFound) {
    // The record that stands for "nobody else around" carries no identifier.
    store().saveBLERecord(bleDate, std::nullopt, QStringLiteral("UNKNOWN"), false);
    auto scan = ReportReader(store().persistentContainer()).newest(ScanKind::ble);
    ASSERT_TRUE(scan && *scan);
    EXPECT_TRUE((*scan)->devices.empty());
    EXPECT_EQ((*scan)->date, bleDate);
    // And an empty store has no newest scan at all.
    EXPECT_FALSE(*ReportReader(store().persistentContainer()).newest(ScanKind::wifi));
}

TEST_F(ReportTest, TwoScansWithinOneMinuteStayTwoScansWithTheirOwnTimes) {
    const QDateTime second = wifiDate.addSecs(20);
    store().saveWiFiRecord(QStringLiteral("10.0.0.7"), QStringLiteral("a"), false, wifiDate);
    store().saveWiFiRecord(QStringLiteral("10.0.0.8"), QStringLiteral("b"), false, second);
    auto scans =
        ReportReader(store().persistentContainer()).between(ScanKind::wifi, wifiDate.addSecs(-1), wifiDate.addSecs(60));
    ASSERT_TRUE(scans);
    ASSERT_EQ(scans->size(), 2u);
    EXPECT_EQ((*scans)[0].date, wifiDate); // oldest first
    EXPECT_EQ((*scans)[0].hosts.at(0).name, QStringLiteral("a"));
    EXPECT_EQ((*scans)[1].date, second);
    EXPECT_EQ((*scans)[1].hosts.at(0).name, QStringLiteral("b"));
}

// The PDF in each language the app ships: the summary first, the scans with their facts,
// and at the foot the checksum of the JSON file beside it.
struct LanguageCase {
    const char* language;
    QStringList expected;
};

class ReportLanguageTest : public ReportTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    void TearDown() override {
        Catalogue::setLanguage(QString());
        ReportTest::TearDown();
    }
};

TEST_P(ReportLanguageTest, ThePdfReadsBackWithTheChecksumOfItsJson) {
    Catalogue::setLanguage(QString::fromLatin1(GetParam().language));
    storeScene();
    const Written written = writeFiles(newestReport());
    const QString text = pdfText(written.pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << written.pdf.toStdString();
    for (const QString& expected : GetParam().expected)
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n---\n" << text.toStdString();

    // The checksum printed on the pages is the JSON file's.
    const QString sha = sha256Hex(written.jsonBytes);
    static const QRegularExpression hex(QStringLiteral("\\b[0-9a-f]{64}\\b"));
    QStringList printed;
    for (auto it = hex.globalMatch(text); it.hasNext();)
        printed << it.next().captured();
    ASSERT_FALSE(printed.isEmpty());
    for (const QString& each : printed)
        EXPECT_EQ(each, sha);
    EXPECT_TRUE(text.contains(QStringLiteral("report.json")));
    EXPECT_TRUE(pdfInfo(written.pdf).contains(QStringLiteral("A4")));
    EXPECT_EQ(written.document.value("language").toString(), QString::fromLatin1(GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReportLanguageTest,
    ::testing::Values(
        LanguageCase{"en",
                     {"Evidence report", "1 device looks like a camera and 1 device looks like a tracker.",
                      "Wi-Fi scan", "Bluetooth scan", "52.52001, 13.40495 (within 25 m)", "UTC+02:00, Europe/Berlin",
                      "Favorite devices", "Suspicious devices:", "IPC-4F21", "New", "likely camera",
                      "answers RTSP on 554", "Hangzhou Hikvision", "C0:56:E3:00:00:33", "-80 dBm, about 9.5 m",
                      "Tracker", "(no name)", "Page 1 of"}},
        LanguageCase{"de",
                     {"Beweisbericht", "1 Gerät sieht wie eine Kamera aus und 1 Gerät sieht wie ein Tracker aus.",
                      "WLAN-Scan", "Bluetooth-Scan", "52.52001, 13.40495 (auf 25 m genau)", "Eigene Geräte",
                      "Verdächtige Geräte:", "Neu", "wahrscheinlich eine Kamera", "antwortet auf RTSP an Port 554",
                      "Hersteller", "-80 dBm, etwa 9,5 m", "(kein Name)", "Seite 1 von"}}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(ReportTest, HostileNamesStayReadableEscapedAndExactInTheJson) {
    // A terminal colour code, a right-to-left override that would turn "exe.live" around,
    // a zero-width space, and a name of a whole kilobyte.
    const QString hostile = QStringLiteral("\x1b[31mcam\u202Eexe.live\u200Bx") + QString(1024, u'W');
    storeScene(hostile);
    const Written written = writeFiles(newestReport());

    // The JSON keeps the name exactly, with every hidden character written as an escape.
    const QJsonObject camera = array(array(written.document, "scans")[0].toObject(), "hosts")[2].toObject();
    EXPECT_EQ(camera.value("name").toString(), hostile);
    EXPECT_FALSE(written.jsonBytes.contains('\x1b'));
    EXPECT_FALSE(written.jsonBytes.contains(QStringLiteral("\u202E").toUtf8()));
    EXPECT_FALSE(written.jsonBytes.contains(QStringLiteral("\u200B").toUtf8()));
    EXPECT_TRUE(written.jsonBytes.contains("\\u001b[31mcam\\u202eexe.live\\u200bx"));

    // The PDF shows what arrived, in its own order, and cuts the rest with a note.
    const QString text = pdfText(written.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("\\x1b[31mcam\\u202eexe.live\\u200bx"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x202E)));
    EXPECT_FALSE(text.contains(QChar(0x1b)));
    EXPECT_TRUE(text.contains(QStringLiteral("more characters in the JSON file")));
    EXPECT_FALSE(text.contains(QString(900, u'W')));
    // The rest of the page is still there.
    EXPECT_TRUE(text.contains(QStringLiteral("Hangzhou Hikvision")));
}

TEST(ReportSummaryTest, OneSentenceSaysWhatWasFound) {
    struct Case {
        ReportFindings findings;
        const char* sentence;
    };
    auto scans = [](int likely, int possible, int trackers) {
        ReportFindings f;
        f.likelyCameras = likely;
        f.possibleCameras = possible;
        f.trackers = trackers;
        f.hasScans = true;
        return f;
    };
    ReportFindings snapshotsOnly;
    snapshotsOnly.snapshots = 2;
    snapshotsOnly.glints = 1;
    ReportFindings oneSnapshot;
    oneSnapshot.snapshots = 1;
    const Case cases[] = {
        {scans(0, 0, 0), "No sign of a camera was found."},
        {scans(2, 0, 0), "2 devices look like cameras."},
        {scans(0, 1, 0), "1 device might be a camera."},
        {scans(1, 1, 0), "1 device looks like a camera and 1 device might be a camera."},
        {scans(0, 0, 1), "No sign of a camera was found, but 1 device looks like a tracker."},
        {scans(1, 2, 3), "1 device looks like a camera, 2 devices might be cameras and 3 devices look like trackers."},
        {snapshotsOnly, "2 snapshots of the camera picture: 1 glint marked."},
        {oneSnapshot, "1 snapshot of the camera picture: no glint marked."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summarySentence(c.findings), QString::fromUtf8(c.sentence));
}

TEST(ReportPaperTest, LetterWhereItIsUsedAndA4Elsewhere) {
    const std::pair<QLocale::Territory, ReportPaper> cases[] = {
        {QLocale::UnitedStates, ReportPaper::letter}, {QLocale::Canada, ReportPaper::letter},
        {QLocale::Mexico, ReportPaper::letter},       {QLocale::Germany, ReportPaper::a4},
        {QLocale::UnitedKingdom, ReportPaper::a4},    {QLocale::Japan, ReportPaper::a4},
    };
    for (const auto& [territory, paper] : cases)
        EXPECT_EQ(paperForTerritory(territory), paper) << QLocale::territoryToString(territory).toStdString();
}

TEST_F(ReportTest, ALetterReportIsOnLetterPaper) {
    storeScene();
    const QString pdf = tempDir->filePath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(writeReportFiles(newestReport(), ReportFiles::besidePdf(pdf), ReportPaper::letter));
    EXPECT_TRUE(pdfInfo(pdf).contains(QStringLiteral("612 x 792"))) << pdfInfo(pdf).toStdString();
}

TEST_F(ReportTest, AFolderThatCannotBeWrittenIsSaidAndLeavesNoFile) {
    storeScene();
    const QString folder = tempDir->filePath(QStringLiteral("missing/folder"));
    const Status written =
        writeReportFiles(newestReport(), ReportFiles::besidePdf(folder + QStringLiteral("/r.pdf")), ReportPaper::a4);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().is(ReportReason::cannotWrite));
    EXPECT_TRUE(written.error().message.startsWith(QStringLiteral("r.json could not be written")))
        << written.error().message.toStdString();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(ReportFilesTest, TheNameSaysWhatAndWhenAndTheJsonGoesBesideThePdf) {
    EvidenceReport report;
    ReportScan wifi;
    wifi.kind = ReportScanKind::wifi;
    wifi.date = QDateTime::fromString(QStringLiteral("2025-05-01T12:03:22Z"), Qt::ISODate);
    wifi.context = ScanContext{};
    wifi.context->timeZone = QStringLiteral("Europe/Berlin");
    ReportScan ble = wifi;
    ble.kind = ReportScanKind::ble;
    ble.date = wifi.date.addSecs(120);
    report.scans = {wifi, ble};
    // The newest scan's time as this computer's clock shows it, as the history lists it.
    EXPECT_EQ(suggestedReportName(report), QStringLiteral("lumivex-report-wifi-ble-") +
                                               ble.date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const ReportFiles files = ReportFiles::besidePdf(QStringLiteral("/home/u/Bericht.PDF"));
    EXPECT_EQ(files.json, QStringLiteral("/home/u/Bericht.json"));
}

} // namespace
} // namespace lumivex::testing
