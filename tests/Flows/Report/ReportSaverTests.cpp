// "Save report" as a person uses it: the button pressed on the bar, the save dialog answered
// (or cancelled), the line the bar shows afterwards, the files on disk.
#include "ReportScreenSupport.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"
#include "Manager/Report/EvidenceReport.h"
#include "Manager/Report/ReportReason.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Support/ClippedText.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Localization/Catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>

namespace lumivex::testing {
namespace {

EvidenceReport oneHostReport() {
    EvidenceReport report;
    report.written = QDateTime::currentDateTimeUtc();
    report.appVersion = QStringLiteral("0.1.0");
    ReportScan scan;
    scan.kind = ReportScanKind::wifi;
    scan.date = QDateTime::fromString(QStringLiteral("2025-05-01T12:03:00Z"), Qt::ISODate);
    ReportHost host;
    host.name = QStringLiteral("printer");
    host.ip = QStringLiteral("10.0.0.7");
    scan.hosts.push_back(host);
    report.scans.push_back(scan);
    return report;
}

class ReportSaverTest : public VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(375, 300);
        bar = new ReportBar(false, window.get());
        bar->setGeometry(0, 100, 375, bar->heightForWidth(375));
        // As the screens do: the bar grows with its status line.
        QObject::connect(bar, &ReportBar::heightChanged, bar, [this] { bar->resize(375, bar->heightForWidth(375)); });
        saver = new ReportSaver(dialog, bar, *clock, window.get());
        QObject::connect(bar->saveButton(), &QPushButton::clicked, saver, [this] { saver->save(read); });
        QObject::connect(saver, &ReportSaver::finished, saver, [this](bool saved) { results.push_back(saved); });
        window->show();
    }
    void TearDown() override {
        clock->drainBackground();
        clock->runPending();
        window.reset();
        VirtualClockTest::TearDown();
    }
    // Presses "Save report" and waits until the save has ended.
    void pressSave() {
        const std::size_t before = results.size();
        ASSERT_TRUE(press(bar->saveButton()));
        ASSERT_TRUE(waitUntil([&] { return results.size() > before; }, 30000));
    }

    std::shared_ptr<RecordingSaveFileDialog> dialog = std::make_shared<RecordingSaveFileDialog>();
    std::unique_ptr<QWidget> window;
    ReportBar* bar = nullptr;
    ReportSaver* saver = nullptr;
    ReportSaver::Read read = [] { return Result<EvidenceReport>(oneHostReport()); };
    std::vector<bool> results;
};

TEST_F(ReportSaverTest, TheChosenPlaceGetsBothFilesAndTheBarNamesThem) {
    dialog->answer = tempDir->filePath(QStringLiteral("room 12"));
    pressSave();
    EXPECT_EQ(results, std::vector<bool>{true});

    // The dialog proposed a name that says what and when, in the documents folder.
    ASSERT_EQ(dialog->requests.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lumivex-report-wifi-2025-05-01-\\d{4}\\.pdf$"))
                    .match(dialog->requests[0].suggestedName)
                    .hasMatch())
        << dialog->requests[0].suggestedName.toStdString();
    EXPECT_EQ(dialog->requests[0].folder, SaveFileDialog::documentsFolder());
    EXPECT_EQ(dialog->requests[0].filters, QStringList{QStringLiteral("PDF document (*.pdf)")});

    // A name typed without its ending gets one; the JSON goes beside it.
    EXPECT_TRUE(QFile::exists(tempDir->filePath(QStringLiteral("room 12.pdf"))));
    const QJsonObject json = readReportJson(tempDir->filePath(QStringLiteral("room 12.json")));
    EXPECT_EQ(json.value("scans").toArray().size(), 1);
    EXPECT_FALSE(bar->statusLabel()->isHidden());
    EXPECT_EQ(bar->statusLabel()->text(), QStringLiteral("Report saved as room 12.pdf and room 12.json."));
    EXPECT_TRUE(bar->saveButton()->isEnabled());
}

TEST_F(ReportSaverTest, CancellingTheDialogWritesNothingAndSaysNothing) {
    dialog->answer = std::nullopt;
    pressSave();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(QDir(tempDir->path()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.json")}).isEmpty());
    EXPECT_TRUE(bar->statusLabel()->isHidden());
    EXPECT_TRUE(bar->saveButton()->isEnabled());
}

TEST_F(ReportSaverTest, WhatCannotBeSavedIsSaidOnTheBarWithWhatToDo) {
    struct Case {
        const char* what;
        ReportSaver::Read read;
        std::optional<QString> answer;
        QString line;
        bool asked;
    };
    const QString missing = QStringLiteral("%1/no/such/folder/r.pdf").arg(tempDir->path());
    const Case cases[] = {
        {"a scan that stored nothing", [] { return Result<EvidenceReport>(EvidenceReport{}); }, std::nullopt,
         QStringLiteral("There is nothing to report yet: this scan has stored nothing."), false},
        {"a store that cannot be read",
         [] {
             return Result<EvidenceReport>(
                 Error::make(ReportReason::nothingStored, QStringLiteral("The store is damaged.")));
         },
         std::nullopt, QStringLiteral("The scan could not be read back for the report: The store is damaged."), false},
        {"a folder that does not exist", [] { return Result<EvidenceReport>(oneHostReport()); }, missing,
         QStringLiteral("The report could not be saved: r.json could not be written"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read = c.read;
        dialog->answer = c.answer;
        dialog->requests.clear();
        pressSave();
        EXPECT_EQ(results.back(), false);
        EXPECT_EQ(dialog->requests.size(), c.asked ? 1 : 0);
        EXPECT_FALSE(bar->statusLabel()->isHidden());
        EXPECT_TRUE(bar->statusLabel()->text().startsWith(c.line)) << bar->statusLabel()->text().toStdString();
        EXPECT_TRUE(bar->saveButton()->isEnabled());
    }
}

TEST_F(ReportSaverTest, TheBarFitsAPhoneAndADesktopInEveryLanguage) {
    for (const char* language : {"en", "de"}) {
        Catalogue::setLanguage(QString::fromLatin1(language));
        for (int width : {320, 1920}) {
            QWidget screen;
            screen.resize(width, 400);
            auto* withSnapshot = new ReportBar(true, &screen);
            // The longest line it shows: a failed save of a file with the name it proposes.
            withSnapshot->showStatus(Catalogue::text(QStringLiteral("report.failed"))
                                         .arg(Catalogue::text(QStringLiteral("report.cannotWrite"))
                                                  .arg(QStringLiteral("lumivex-report-wifi-ble-2025-05-01-1403.json"),
                                                       QStringLiteral("No space left on device"))),
                                     true);
            withSnapshot->setGeometry(0, 0, width, withSnapshot->heightForWidth(width));
            screen.show();
            EXPECT_EQ(clippedTexts(&screen).join(u'\n').toStdString(), "") << language << " at " << width;
            // Side by side when they fit, one above the other on a phone; never cut.
            const QRect snapshot = withSnapshot->snapshotButton()->geometry();
            const QRect save = withSnapshot->saveButton()->geometry();
            EXPECT_FALSE(snapshot.intersects(save));
            for (BaseButton* button : {withSnapshot->snapshotButton(), withSnapshot->saveButton()})
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 24)
                    << language << " at " << width;
        }
    }
    Catalogue::setLanguage(QString());
}

} // namespace
} // namespace lumivex::testing
