// The history tab as a person uses it: on a store of its own in a temporary folder, in an
// offscreen window, on the virtual clock.
#include "Flows/History/DetailsHistoryViewController.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/HistoryViewModel.h"
#include "Flows/History/SpinnerHistoryViewController.h"
#include "Flows/History/StoreHistoryLoader.h"
#include "Flows/History/Views/HistoryTableViewCell.h"
#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportScreenSupport.h"
#include "Flows/Scanner/WiFiScanner/Views/WiFiTableViewCell.h"
#include "Manager/CoreData/BLEDevice.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/HistoryDateLabel.h"
#include "Manager/CoreData/ManagedObjectContext.h"
#include "Manager/CoreData/StoreReason.h"
#include "Manager/CoreData/WiFiDevice.h"
#include "Manager/Devices/DeviceVerdict.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Platform/Lan/Evidence/CameraVerdict.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Controls/ResultSectionHeader.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <map>

using namespace lumivex;
using lumivex::testing::press;

namespace {

QDateTime at(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

QString label(const char* iso) {
    return historyDateLabel(at(iso));
}

// Hands out reads when the test says so, or fails them.
class ScriptedLoader final : public HistoryLoader {
  public:
    std::vector<std::function<void(Result<WiFiHistory>)>> wifiReads;
    std::vector<std::function<void(Result<BLEHistory>)>> bleReads;
    QStringList deleted;

    void fetchWiFiHistory(std::function<void(Result<WiFiHistory>)> completion) override {
        wifiReads.push_back(std::move(completion));
    }
    void fetchBLEHistory(std::function<void(Result<BLEHistory>)> completion) override {
        bleReads.push_back(std::move(completion));
    }
    void deleteAllRecords(const QString& entityName) override { deleted << entityName; }

    static WiFiHistory wifi(std::vector<SaveWifi> records) {
        auto shared = std::make_shared<const std::vector<SaveWifi>>(std::move(records));
        return {shared, summarizeScans(*shared)};
    }
    static BLEHistory ble(std::vector<SaveBLE> records) {
        auto shared = std::make_shared<const std::vector<SaveBLE>>(std::move(records));
        return {shared, summarizeScans(*shared)};
    }
};

class HistoryScreenTest : public lumivex::testing::VirtualClockTest {
  protected:
    struct Row {
        QString date;
        int total = 0;
        int suspicious = 0;
        friend bool operator==(const Row&, const Row&) = default;
        friend void PrintTo(const Row& row, std::ostream* out) {
            *out << row.date.toStdString() << ' ' << row.total << '/' << row.suspicious;
        }
    };
    struct DeviceRow {
        QString section;
        QString name;
        QString detail;
        bool isNew = false;
        QString cameraMark;
        friend bool operator==(const DeviceRow&, const DeviceRow&) = default;
    };

    void SetUp() override {
        VirtualClockTest::SetUp();
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
    }
    void TearDown() override {
        window.reset();
        clock->runPending();
        clock->drainBackground();
        clock->runPending();
        store.reset();
        VirtualClockTest::TearDown();
    }

    void show(std::shared_ptr<HistoryLoader> loader = nullptr) {
        if (!loader)
            loader = std::make_shared<StoreHistoryLoader>([this]() -> CoreDataManager& { return *store; }, *clock);
        screen =
            new HistoryViewController(std::make_shared<HistoryViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                      std::move(loader), *clock, saveDialog);
        nav = new ui::NavigationController(screen);
        tabs = new ui::TabBarController();
        tabs->setViewControllers({nav, new ui::ViewController()}, false);
        window = std::make_unique<ui::Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    // Shows the screen and waits until both kinds have been read.
    void showAndRead() {
        show();
        ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    }
    // The switch is pressed once the spinner over the list has gone, as a person can.
    void selectKind(int segment) {
        for (int wait = 0; screen->spinner() && wait < 20; ++wait)
            advance(0.1);
        clock->runPending();
        ASSERT_TRUE(press(screen->segmentControl()->segment(segment)));
    }

    std::vector<Row> rows() const {
        std::vector<Row> result;
        ui::TableView* table = screen->tableView();
        for (int r = 0; r < table->numberOfRows(0); ++r) {
            auto* cell = static_cast<HistoryTableViewCell*>(table->cellForRow({0, r}));
            result.push_back({cell->date(), cell->total(), cell->suspicious()});
        }
        return result;
    }

    // The rows with a cell in view, top to bottom.
    std::vector<Row> rowsInView() const {
        std::map<int, Row> byRow;
        for (auto* c : screen->tableView()->visibleCells()) {
            auto* cell = static_cast<HistoryTableViewCell*>(c);
            byRow[screen->tableView()->indexPathForCell(cell)->row] = {cell->date(), cell->total(), cell->suspicious()};
        }
        std::vector<Row> result;
        for (auto& [row, shown] : byRow)
            result.push_back(shown);
        return result;
    }

    // Turns the mouse wheel down over the middle of the list, where nothing may cover it. The
    // row there does not take the wheel, so Qt hands it on to the list: a sent event is not
    // handed on, so it goes to the list's viewport at once.
    void wheelDownOverList() {
        ui::TableView* table = screen->tableView();
        QWidget* top = table->window();
        const QPoint point = table->viewport()->mapTo(top, table->viewport()->rect().center());
        QWidget* under = top->childAt(point);
        ASSERT_TRUE(under && (under == table->viewport() || table->viewport()->isAncestorOf(under)))
            << "the list is covered at " << point.x() << "," << point.y();
        const QPointF local = table->viewport()->mapFrom(top, point);
        QWheelEvent wheel(local, table->viewport()->mapToGlobal(local), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
    }

    DetailsHistoryViewController* openScan(int row) {
        screen->tableView()->selectRow({0, row});
        return qobject_cast<DetailsHistoryViewController*>(nav->topViewController());
    }

    static std::vector<DeviceRow> deviceRows(DetailsHistoryViewController* details) {
        std::vector<DeviceRow> result;
        ui::TableView* table = details->tableView();
        for (int s = 0; s < table->numberOfSections(); ++s) {
            auto* header = qobject_cast<ResultSectionHeader*>(table->headerView(s));
            for (int r = 0; r < table->numberOfRows(s); ++r) {
                auto* cell = static_cast<WiFiTableViewCell*>(table->cellForRow({s, r}));
                result.push_back({header ? header->label()->text() : QString(), cell->name(), cell->detail(),
                                  cell->showsNewMark(), cell->cameraMarkText()});
            }
        }
        return result;
    }

    ui::AlertController* alert() const { return qobject_cast<ui::AlertController*>(screen->presentedViewController()); }
    void answerAlert(const QString& button) {
        ASSERT_NE(alert(), nullptr);
        for (QPushButton* b : alert()->buttons())
            if (b->text() == button) {
                ASSERT_TRUE(press(b));
                clock->runPending();
                return;
            }
        FAIL() << "no button " << button.toStdString();
    }

    void saveScreenshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOTS");
        if (!dir.isEmpty() && window) window->widget()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    WiFiDevice wifi(const char* when, std::optional<QString> ip, bool tracked,
                    const QString& name = QStringLiteral("host"), std::optional<QString> mac = std::nullopt,
                    std::optional<QString> network = std::nullopt) {
        return store->saveWiFiRecord(ip, name, tracked, at(when), mac, network).record;
    }
    void ble(const char* when, std::optional<QUuid> id, bool tracked, const QString& name = QStringLiteral("dev"),
             std::optional<int> rssi = std::nullopt, std::optional<QString> kind = std::nullopt) {
        store->saveBLERecord(at(when), id, name, tracked, rssi, kind);
    }

    std::unique_ptr<CoreDataManager> store;
    std::shared_ptr<RecordingSaveFileDialog> saveDialog = std::make_shared<RecordingSaveFileDialog>();
    std::unique_ptr<ui::Window> window;
    ui::TabBarController* tabs = nullptr;
    ui::NavigationController* nav = nullptr;
    QPointer<HistoryViewController> screen;
};

const QString favorite = QStringLiteral("Favorite devices");
const QString suspicious = QStringLiteral("Suspicious devices:");

TEST_F(HistoryScreenTest, WithNothingStoredBothKindsAreEmptyUnderASecondOfSpinner) {
    showAndRead();
    EXPECT_EQ(nav->navigationBar()->titleText(), QStringLiteral("History"));
    EXPECT_EQ(screen->segmentControl()->segment(0)->text(), QStringLiteral("Wi-Fi"));
    EXPECT_EQ(screen->segmentControl()->segment(1)->text(), QStringLiteral("Bluetooth"));
    ASSERT_NE(screen->spinner(), nullptr);
    EXPECT_TRUE(screen->spinner()->spinner()->isAnimating());
    EXPECT_EQ(rows(), std::vector<Row>{});
    advance(1.05);
    clock->runPending();
    EXPECT_EQ(screen->spinner(), nullptr);
    selectKind(1);
    EXPECT_EQ(rows(), std::vector<Row>{});
    EXPECT_TRUE(screen->failureLabel()->isHidden());
}

TEST_F(HistoryScreenTest, ScansAreCountedNewestFirst) {
    // Three hosts stored twice by one scan screen (it swept again under the same date).
    for (int round = 0; round < 2; ++round)
        for (const char* ip : {"10.0.0.2", "10.0.0.3", "10.0.0.4"})
            wifi("2024-03-05T09:00:00Z", QString::fromLatin1(ip), false);
    // The router and this machine (tracked) and two others.
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.1"), true);
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.2"), true);
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.3"), false);
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.4"), false);
    // "192.168.1.1" stored as not tracked is still one of the user's own.
    wifi("2023-12-31T20:00:00Z", QStringLiteral("192.168.1.1"), false);
    wifi("2023-12-31T20:00:00Z", QStringLiteral("192.168.1.7"), false);
    // Two scans within one minute merge.
    wifi("2024-03-07T09:00:05Z", QStringLiteral("10.0.0.2"), false);
    wifi("2024-03-07T09:00:40Z", QStringLiteral("10.0.0.9"), true);
    ble("2022-01-01T12:00:00Z", QUuid::createUuid(), true);

    showAndRead();
    EXPECT_EQ(rows(), (std::vector<Row>{{label("2024-03-07T09:00:05Z"), 2, 1},
                                        {label("2024-03-06T09:00:00Z"), 4, 2},
                                        {label("2024-03-05T09:00:00Z"), 3, 3},
                                        {label("2023-12-31T20:00:00Z"), 2, 1}}));
    saveScreenshot(QStringLiteral("history-wifi"));
    selectKind(1);
    EXPECT_EQ(rows(), (std::vector<Row>{{label("2022-01-01T12:00:00Z"), 1, 0}}));
}

TEST_F(HistoryScreenTest, ALongHistoryShowsItsNewestScansAtOnceAndTheRestAsTheListIsScrolled) {
    // 120 scans of each kind, of 20 to 30 devices, a few of them favourites: about three pages,
    // whose ends fall inside scans.
    ManagedObjectContext& context = store->context();
    const QDateTime start = at("2024-01-01T08:00:00Z");
    int records = 0;
    for (int scan = 0; scan < 120; ++scan)
        for (int device = 0; device < 20 + scan % 11; ++device, ++records) {
            const QDateTime date = start.addSecs(qint64(scan) * 3600 + device);
            WiFiDevice wifi(context.insertNewObject(WiFiDevice::entityName));
            wifi.setIpWiFi(QStringLiteral("10.0.%1.%2").arg(scan).arg(device));
            wifi.setDateWiFi(date);
            wifi.setIsTrackedWiFi(device < scan % 4);
            BLEDevice ble(context.insertNewObject(BLEDevice::entityName));
            ble.setIdBLE(QUuid::createUuid());
            ble.setDateBLE(date);
            ble.setIsTrackedBLE(device < scan % 3);
        }
    ASSERT_TRUE(store->saveContext());
    ASSERT_GT(records, 2 * HistoryViewController::pageRecords);
    // The rows the whole history comes to, read and counted at once.
    auto wholeRows = [](const auto& read) {
        std::vector<Row> result;
        const ScanSummary scans = summarizeScans(read.valueOr({}));
        for (qsizetype i = 0; i < scans.labels.size(); ++i)
            result.push_back(
                {scans.labels[i], scans.counts[std::size_t(i)].total, scans.counts[std::size_t(i)].suspicious});
        return result;
    };
    std::vector<Row> wholeWifi, wholeBle;
    store->fetchWiFiHistory([&](Result<std::vector<SaveWifi>> r) { wholeWifi = wholeRows(r); });
    store->fetchBLEHistory([&](Result<std::vector<SaveBLE>> r) { wholeBle = wholeRows(r); });
    ASSERT_TRUE(waitUntil([&] { return !wholeWifi.empty() && !wholeBle.empty(); }, 20000));
    ASSERT_EQ(wholeWifi.size(), 120u);
    ASSERT_EQ(wholeBle.size(), 120u);

    showAndRead();
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const std::vector<Row>& whole = kind == 0 ? wholeWifi : wholeBle;
        selectKind(kind);
        clock->runPending();
        // The first page alone, its newest scans in view.
        const int firstPage = screen->tableView()->numberOfRows(0);
        EXPECT_GE(firstPage, HistoryViewController::pageRecords / 30);
        EXPECT_LE(firstPage, HistoryViewController::pageRecords / 20 + 1);
        const auto shown = rowsInView();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown, std::vector<Row>(whole.begin(), whole.begin() + qsizetype(shown.size())));

        // Scrolling on reads the rest, page by page, until the oldest scan is in view.
        for (int turn = 0; turn < 400 && (rowsInView().empty() || !(rowsInView().back() == whole.back())); ++turn) {
            wheelDownOverList();
            clock->runPending();
            // A page on its way comes in before the wheel turns again.
            waitUntil([&] {
                return screen->canFetchMore(screen->tableView(), 0) || screen->tableView()->numberOfRows(0) == 120;
            });
            clock->runPending();
        }
        ASSERT_FALSE(rowsInView().empty());
        EXPECT_EQ(rowsInView().back(), whole.back());
        EXPECT_FALSE(screen->canFetchMore(screen->tableView(), 0)) << "the history is read to its end";
        // Each scan once, counted whole, though pages ended inside scans.
        EXPECT_EQ(rows(), whole);
    }
}

TEST_F(HistoryScreenTest, AScanOpensSplitIntoFavouritesAndSuspicious) {
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.1"), true, QStringLiteral("Router"));
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.2"), true, QStringLiteral("Test Laptop"));
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.3"), false, QStringLiteral("camera"));
    wifi("2024-03-06T09:00:00Z", std::nullopt, false, QString());
    const QUuid id = QUuid::fromString(QLatin1String("5b0c3e97-1d6a-4f28-b9e4-2a7c8d6e0f43"));
    ble("2024-03-02T09:00:00Z", id, true, QStringLiteral("My Band"));
    ble("2024-03-01T09:00:00Z", std::nullopt, false, QStringLiteral("Tag"), -59,
        DeviceVerdict{DeviceKind::tracker, {}}.storedText());
    showAndRead();

    auto* details = openScan(0);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(nav->navigationBar()->titleText(), QStringLiteral("Results Wi-Fi"));
    EXPECT_EQ(deviceRows(details), (std::vector<DeviceRow>{{favorite, "Router", "IP: 192.168.0.1"},
                                                           {favorite, "Test Laptop", "IP: 192.168.0.2"},
                                                           {suspicious, "camera", "IP: 192.168.0.3"},
                                                           {suspicious, "", "IP: 0.0.0.0"}}));
    saveScreenshot(QStringLiteral("history-details"));
    ASSERT_TRUE(press(details->backButton()));
    ASSERT_EQ(nav->topViewController(), screen.data());
    ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));

    selectKind(1);
    // Only the groups with devices are shown; a device stored without identifier has none.
    details = openScan(0);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(nav->navigationBar()->titleText(), QStringLiteral("Results Bluetooth"));
    EXPECT_EQ(deviceRows(details),
              (std::vector<DeviceRow>{{favorite, "My Band", "- \u00B7 UUID: 5B0C3E97-1D6A-4F28-B9E4-2A7C8D6E0F43"}}));
    ASSERT_TRUE(press(details->backButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    details = openScan(1);
    ASSERT_NE(details, nullptr);
    const auto tag = deviceRows(details);
    // The kind and the distance the scan list showed stay with the stored scan.
    EXPECT_EQ(tag, (std::vector<DeviceRow>{{suspicious, "Tag", "1m \u00B7 UUID: -", false, "Tracker"}}));
    // Drawn again, the row says the same.
    details->tableView()->reloadData();
    EXPECT_EQ(deviceRows(details), tag);
    // Pressed, the row opens what the scan kept of the device.
    ASSERT_TRUE(press(details->tableView()->cellForRow({0, 0})));
    auto* sheet = qobject_cast<ui::AlertController*>(details->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->alertTitle(), "Tag");
    EXPECT_EQ(sheet->message(), "Tracker\nDistance: 1m\nUUID: -");
}

TEST_F(HistoryScreenTest, NewHostsAreMarkedAgainstThePreviousScanOfTheirNetwork) {
    const QString home = QStringLiteral("192.168.0.0/24");
    // First visit: router and laptop. Then a scan of another network. Then the second visit.
    wifi("2024-05-01T08:00:00Z", QStringLiteral("192.168.0.1"), true, "Router", QStringLiteral("DC:A6:32:00:00:01"),
         home);
    wifi("2024-05-01T08:00:00Z", QStringLiteral("192.168.0.2"), true, "Laptop", QStringLiteral("F0:18:98:00:00:02"),
         home);
    wifi("2024-05-01T12:00:00Z", QStringLiteral("10.0.0.5"), false, "cafe", QStringLiteral("44:47:CC:00:00:05"),
         QStringLiteral("10.0.0.0/24"));
    wifi("2024-05-02T08:00:00Z", QStringLiteral("192.168.0.1"), true, "Router", QStringLiteral("DC:A6:32:00:00:01"),
         home);
    wifi("2024-05-02T08:00:00Z", QStringLiteral("192.168.0.9"), true, "Laptop", QStringLiteral("F0:18:98:00:00:02"),
         home);
    const WiFiDevice camera = wifi("2024-05-02T08:00:00Z", QStringLiteral("192.168.0.30"), false, "camera",
                                   QStringLiteral("44:47:CC:00:00:30"), home);
    // It looked like a camera during the scan, and the stored scan still says so.
    CameraVerdict verdict;
    verdict.score = CameraScore::likely;
    verdict.reasons = {{"rtspAnswer", "554", "answers RTSP on %1"}};
    ASSERT_TRUE(store->updateWiFiCamera(camera, verdict.storedText()));
    showAndRead();
    ASSERT_EQ(rows().size(), 3u);

    struct Case {
        int row;
        std::vector<DeviceRow> devices;
    };
    const Case cases[] = {
        // The laptop got another address but keeps its hardware address: not new.
        {0,
         {{favorite, "Router", "IP: 192.168.0.1", false},
          {favorite, "Laptop", "IP: 192.168.0.9", false},
          {suspicious, "camera", "IP: 192.168.0.30", true, "likely camera"}}},
        // The first scan of a network has nothing to compare with.
        {1, {{suspicious, "cafe", "IP: 10.0.0.5", false}}},
        {2, {{favorite, "Router", "IP: 192.168.0.1", false}, {favorite, "Laptop", "IP: 192.168.0.2", false}}},
    };
    for (const auto& c : cases) {
        auto* details = openScan(c.row);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(deviceRows(details), c.devices) << c.row;
        if (c.row == 0) saveScreenshot(QStringLiteral("history-new"));
        ASSERT_TRUE(press(details->backButton()));
        ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    }
}

TEST_F(HistoryScreenTest, AStoredScanIsSavedAsAReportOfTheDevicesItsDetailsShow) {
    const QString home = QStringLiteral("192.168.0.0/24");
    wifi("2024-05-01T08:00:00Z", QStringLiteral("192.168.0.1"), true, "Router", QStringLiteral("DC:A6:32:00:00:01"),
         home);
    wifi("2024-05-02T08:00:10Z", QStringLiteral("192.168.0.1"), true, "Router", QStringLiteral("DC:A6:32:00:00:01"),
         home);
    const WiFiDevice camera = wifi("2024-05-02T08:00:10Z", QStringLiteral("192.168.0.30"), false, "camera",
                                   QStringLiteral("44:47:CC:00:00:30"), home);
    CameraVerdict verdict;
    verdict.score = CameraScore::possible;
    ASSERT_TRUE(store->updateWiFiCamera(camera, verdict.storedText()));
    ble("2024-05-02T08:01:00Z", QUuid::createUuid(), false, QStringLiteral("tag"));
    showAndRead();

    auto* details = openScan(0);
    ASSERT_NE(details, nullptr);
    ReportBar* bar = details->reportBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(details->tableView()->geometry().bottom(), bar->geometry().top()) << "the list ends above the bar";
    saveDialog->answer = tempDir->filePath(QStringLiteral("stored.pdf"));
    ASSERT_TRUE(press(bar->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return bar->statusLabel()->text().startsWith("Report saved"); }, 30000))
        << bar->statusLabel()->text().toStdString();
    EXPECT_TRUE(saveDialog->requests.at(0).suggestedName.startsWith(QStringLiteral("lumivex-report-wifi-2024-05-0")))
        << saveDialog->requests.at(0).suggestedName.toStdString();

    // The report holds the scan of the row, the same devices in the same order and marks.
    const QJsonObject json = lumivex::testing::readReportJson(tempDir->filePath(QStringLiteral("stored.json")));
    const QJsonArray scans = json.value("scans").toArray();
    ASSERT_EQ(scans.size(), 1);
    EXPECT_EQ(scans[0].toObject().value("dateUtc").toString(), "2024-05-02T08:00:10.000Z");
    std::vector<DeviceRow> reported;
    for (const QJsonValue& value : scans[0].toObject().value("hosts").toArray()) {
        const QJsonObject host = value.toObject();
        const QString score = host.value("camera").toObject().value("score").toString();
        reported.push_back({host.value("group").toString() == "own" ? favorite : suspicious,
                            host.value("name").toString(), "IP: " + host.value("ip").toString(),
                            host.value("new").toBool(), score == "possible" ? QStringLiteral("possible camera") : ""});
    }
    EXPECT_EQ(reported, deviceRows(details));
    saveScreenshot(QStringLiteral("history-report"));
}

TEST_F(HistoryScreenTest, DeletingAsksFirstAndTakesOnlyTheShownKind) {
    wifi("2024-03-06T09:00:00Z", QStringLiteral("192.168.0.3"), false);
    ble("2024-03-06T09:00:00Z", QUuid::createUuid(), false);
    showAndRead();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(screen->deleteButton()->accessibleName(), QStringLiteral("Delete history"));

    // Cancelled: everything stays, on the screen and in the store.
    ASSERT_TRUE(press(screen->deleteButton()));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTitle(), QStringLiteral("Delete all Wi-Fi scans?"));
    QStringList buttons;
    for (const auto& action : alert()->actions())
        buttons << action.title;
    EXPECT_EQ(buttons, (QStringList{"Delete", "Cancel"}));
    EXPECT_EQ(alert()->actions().first().style, ui::AlertActionStyle::destructive);
    saveScreenshot(QStringLiteral("history-delete-alert"));
    answerAlert(QStringLiteral("Cancel"));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(rows().size(), 1u);

    // Confirmed, through assistive technology this time.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(screen->deleteButton());
    ASSERT_NE(button, nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitUntil([&] { return alert() != nullptr; }));
    answerAlert(QStringLiteral("Delete"));
    EXPECT_EQ(rows(), std::vector<Row>{});
    // Nothing left to delete: the button cannot be pressed, and asks nothing.
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    static_cast<void>(press(screen->deleteButton()));
    EXPECT_EQ(alert(), nullptr);
    selectKind(1);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(screen->deleteButton()->isEnabled());

    // Read again from the store: the Wi-Fi history is gone, the Bluetooth one is not.
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    EXPECT_EQ(rows().size(), 1u);
    selectKind(0);
    EXPECT_EQ(rows(), std::vector<Row>{});
}

TEST_F(HistoryScreenTest, TheKindSwitchAnswersAssistiveTechnology) {
    ble("2024-03-06T09:00:00Z", QUuid::createUuid(), false);
    showAndRead();
    EXPECT_EQ(rows(), std::vector<Row>{});
    QAccessibleInterface* bluetooth = QAccessible::queryAccessibleInterface(screen->segmentControl()->segment(1));
    ASSERT_NE(bluetooth, nullptr);
    EXPECT_EQ(bluetooth->text(QAccessible::Name), QStringLiteral("Bluetooth"));
    ASSERT_TRUE(bluetooth->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    bluetooth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(screen->isWiFiSelected());
    EXPECT_EQ(rows().size(), 1u);
    // Toggling the chosen segment again keeps it chosen.
    bluetooth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(screen->isWiFiSelected());
}

TEST_F(HistoryScreenTest, AReadThatFailsShowsAnEmptyListAndSaysSo) {
    auto loader = std::make_shared<ScriptedLoader>();
    show(loader);
    // The shown kind is read first, the other once it is back, also when it failed.
    ASSERT_EQ(loader->wifiReads.size(), 1u);
    EXPECT_EQ(loader->bleReads.size(), 0u);
    loader->wifiReads[0](Error::make(StoreReason::readFailed, QStringLiteral("The store could not be read.")));
    ASSERT_EQ(loader->bleReads.size(), 1u);
    loader->bleReads[0](ScriptedLoader::ble({{label("2024-03-06T09:00:00Z"), QUuid::createUuid(), "dev", false}}));
    EXPECT_FALSE(screen->failureLabel()->isHidden());
    EXPECT_EQ(screen->failureLabel()->text(), QStringLiteral("The history could not be read."));
    EXPECT_LE(screen->failureLabel()->geometry().bottom(), screen->tableView()->geometry().top());
    EXPECT_EQ(rows(), std::vector<Row>{});
    saveScreenshot(QStringLiteral("history-failed"));
    selectKind(1);
    EXPECT_TRUE(screen->failureLabel()->isHidden());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(HistoryScreenTest, OneStoredScanIsDeletedOnItsOwnOnceTheUserSaysYes) {
    ble("2024-03-02T09:00:00Z", QUuid::createUuid(), false, QStringLiteral("Kept"));
    ble("2024-03-01T09:00:00Z", QUuid::createUuid(), false, QStringLiteral("Gone"));
    ble("2024-03-01T09:00:00Z", QUuid::createUuid(), false, QStringLiteral("Gone too"));
    showAndRead();
    selectKind(1);
    ASSERT_EQ(rows().size(), 2u);
    const auto scanAlert = [](DetailsHistoryViewController* details) {
        return qobject_cast<ui::AlertController*>(details->presentedViewController());
    };
    const auto answer = [&](DetailsHistoryViewController* details, const QString& title) {
        ASSERT_NE(scanAlert(details), nullptr);
        EXPECT_EQ(scanAlert(details)->alertTitle(), "Delete this scan?");
        // Found first, then pressed: the press closes the alert, and its buttons with it.
        QPushButton* chosen = nullptr;
        for (QPushButton* b : scanAlert(details)->buttons())
            if (b->text() == title) chosen = b;
        ASSERT_NE(chosen, nullptr) << title.toStdString();
        ASSERT_TRUE(press(chosen));
        clock->runPending();
    };

    // Cancelled: the scan stays.
    auto* details = openScan(1);
    ASSERT_NE(details, nullptr);
    ASSERT_NE(details->deleteButton(), nullptr);
    EXPECT_EQ(details->deleteButton()->accessibleName(), "Delete this scan");
    ASSERT_TRUE(press(details->deleteButton()));
    answer(details, QStringLiteral("Cancel"));
    EXPECT_EQ(nav->topViewController(), details);

    // Confirmed: back in the history, which no longer has it; the other scan stays.
    ASSERT_TRUE(press(details->deleteButton()));
    answer(details, QStringLiteral("Delete"));
    advance(1);
    ASSERT_EQ(nav->topViewController(), screen.data());
    ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    ASSERT_EQ(rows().size(), 1u);
    details = openScan(0);
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(deviceRows(details).size(), 1u);
    EXPECT_EQ(deviceRows(details)[0].name, "Kept");
}

TEST_F(HistoryScreenTest, AReadOvertakenByADeleteOrALaterReadIsDropped) {
    auto loader = std::make_shared<ScriptedLoader>();
    show(loader);
    const SaveWifi old{label("2024-03-06T09:00:00Z"), QStringLiteral("10.0.0.3"), {}, false, {}};
    const SaveWifi fresh{label("2024-03-07T09:00:00Z"), QStringLiteral("10.0.0.4"), {}, false, {}};
    // The first read is still on its way when the user deletes the Wi-Fi history.
    ASSERT_TRUE(press(screen->deleteButton()));
    answerAlert(QStringLiteral("Delete"));
    EXPECT_EQ(loader->deleted, QStringList{QStringLiteral("WiFiDevice")});
    loader->wifiReads[0](ScriptedLoader::wifi({old}));
    EXPECT_EQ(rows(), std::vector<Row>{});
    // Two reads: the later one wins whatever order they come back in.
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    ASSERT_EQ(loader->wifiReads.size(), 3u);
    loader->wifiReads[2](ScriptedLoader::wifi({fresh}));
    loader->wifiReads[1](ScriptedLoader::wifi({old}));
    EXPECT_EQ(rows(), (std::vector<Row>{{fresh.scannerDataWifi, 1, 1}}));
}

} // namespace

TEST_F(HistoryScreenTest, FromAWideWindowOnAScanOpensBesideTheList) {
    ble("2024-03-02T09:00:00Z", QUuid::createUuid(), false, QStringLiteral("Newer"));
    ble("2024-03-01T09:00:00Z", QUuid::createUuid(), false, QStringLiteral("Older"));
    const struct {
        QSize size;
        bool beside;
    } cases[] = {{{390, 844}, false}, {{1366, 768}, true}}; // the wide case deletes a scan
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        showAndRead();
        window->widget()->resize(c.size);
        clock->runPending();
        selectKind(1);
        ASSERT_EQ(rows().size(), 2u);
        ASSERT_TRUE(press(screen->tableView()->cellForRow({0, 0})));
        clock->runPending();
        if (!c.beside) {
            // A phone pushes the scan as a screen of its own.
            auto* details = qobject_cast<DetailsHistoryViewController*>(nav->topViewController());
            ASSERT_NE(details, nullptr);
            EXPECT_EQ(deviceRows(details)[0].name, "Newer");
            EXPECT_FALSE(screen->split()->pane()->isVisible());
            continue;
        }
        // Wide: the history stays, the list keeps a column and the scan stands beside it.
        EXPECT_EQ(nav->topViewController(), screen.data());
        auto* details = qobject_cast<DetailsHistoryViewController*>(screen->split()->details());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(deviceRows(details)[0].name, "Newer");
        const QRect list = screen->tableView()->geometry();
        const QRect pane = screen->split()->pane()->geometry();
        EXPECT_TRUE(details->view()->isVisible());
        EXPECT_LE(list.right(), pane.left());
        EXPECT_LT(list.width(), pane.width());
        EXPECT_EQ(pane.right(), screen->view()->width() - 1);
        EXPECT_FALSE(tabs->isTabBarHidden());
        // The scan's own buttons come with it: its title and "Delete this scan" over the pane.
        EXPECT_EQ(screen->split()->paneTitle()->text(), QStringLiteral("Results Bluetooth"));
        ASSERT_NE(details->deleteButton(), nullptr);
        EXPECT_TRUE(details->deleteButton()->isVisible());
        saveScreenshot(QStringLiteral("history-beside"));

        // Another row replaces it.
        QPointer<DetailsHistoryViewController> first(details);
        ASSERT_TRUE(press(screen->tableView()->cellForRow({0, 1})));
        clock->runPending();
        details = qobject_cast<DetailsHistoryViewController*>(screen->split()->details());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(deviceRows(details)[0].name, "Older");
        QApplication::processEvents();
        EXPECT_TRUE(first.isNull());

        // Tab goes on from the list into the scan; Escape comes back to the list.
        screen->tableView()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(screen->split()->pane()->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), screen->tableView());
        EXPECT_EQ(nav->topViewController(), screen.data());

        // Deleted beside the list: it leaves the list and the pane at once.
        ASSERT_TRUE(press(details->deleteButton()));
        auto* confirm = qobject_cast<ui::AlertController*>(details->presentedViewController());
        ASSERT_NE(confirm, nullptr);
        QPushButton* yes = nullptr;
        for (QPushButton* b : confirm->buttons())
            if (b->text() == QStringLiteral("Delete")) yes = b;
        ASSERT_NE(yes, nullptr);
        ASSERT_TRUE(press(yes));
        ASSERT_TRUE(waitUntil([&] { return rows().size() == 1u; }, 20000));
        EXPECT_EQ(screen->split()->details(), nullptr);
        EXPECT_TRUE(screen->split()->placeholder()->isVisible());
        EXPECT_EQ(nav->topViewController(), screen.data());
        // The window narrowed to a phone's: the list takes it all again.
        window->widget()->resize(390, 844);
        clock->runPending();
        EXPECT_FALSE(screen->split()->pane()->isVisible());
        EXPECT_EQ(screen->tableView()->width(), screen->view()->width());
        window.reset();
        clock->runPending();
    }
}

TEST_F(HistoryScreenTest, AScanIsDeletedFromItsRowWithDeleteOrTheRowsMenu) {
    wifi("2024-03-03T09:00:00Z", QStringLiteral("10.0.0.3"), false);
    wifi("2024-03-02T09:00:00Z", QStringLiteral("10.0.0.2"), false);
    wifi("2024-03-01T09:00:00Z", QStringLiteral("10.0.0.1"), false);
    showAndRead();
    for (int wait = 0; screen->spinner() && wait < 20; ++wait)
        advance(0.1);
    clock->runPending();
    ASSERT_EQ(rows().size(), 3u);
    const auto dates = [&] {
        QStringList shown;
        for (const Row& row : rows())
            shown << row.date;
        return shown;
    };
    const QStringList before = dates();

    // Delete on the row the keyboard is on asks first; Enter takes the safe answer.
    screen->tableView()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->tableView(), Qt::Key_Home);
    QTest::keyClick(screen->tableView(), Qt::Key_Down);
    QTest::keyClick(screen->tableView(), Qt::Key_Delete);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTitle(), QStringLiteral("Delete this scan?"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(static_cast<QPushButton*>(QApplication::focusWidget())->text(), QStringLiteral("Cancel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    clock->runPending();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(dates(), before);
    QTest::keyClick(screen->tableView(), Qt::Key_Delete);
    answerAlert(QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2u; }, 20000));
    EXPECT_EQ(dates(), (QStringList{before[0], before[2]}));

    // The row's menu, opened with the secondary button on the newest scan.
    QWidget* cell = screen->tableView()->cellForRow({0, 0});
    const QPoint inCell = cell->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inCell, cell->mapToGlobal(inCell));
    QApplication::sendEvent(cell, &menuEvent);
    QMenu* menu = screen->rowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* remove = menu->actions().first();
    EXPECT_EQ(remove->text(), QStringLiteral("Delete this scan"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    clock->runPending();
    answerAlert(QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 1u; }, 20000));
    EXPECT_EQ(dates(), (QStringList{before[2]}));

    // Read again from the store: the two are gone for good.
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    ASSERT_TRUE(waitUntil([&] { return screen->coreDataWiFi && screen->coreDataBLE; }, 20000));
    EXPECT_EQ(dates(), (QStringList{before[2]}));
}

TEST_F(HistoryScreenTest, AStoredUnnamedHostIsNamedByItsMakerAsTheLiveListNamesIt) {
    const struct {
        const char* ip;
        QString name;
        std::optional<QString> brand;
        const char* shown;
    } hosts[] = {
        {"10.0.0.2", QStringLiteral("UNKNOWN"), QStringLiteral("TP-LINK"), "TP-LINK device"},
        {"10.0.0.3", QString(), QStringLiteral("Espressif"), "Espressif device"},
        {"10.0.0.4", QStringLiteral("printer"), QStringLiteral("HP"), "printer"},
        {"10.0.0.5", QStringLiteral("UNKNOWN"), std::nullopt, "UNKNOWN"},
    };
    for (const auto& h : hosts)
        store->saveWiFiRecord(QString::fromLatin1(h.ip), h.name, false, at("2024-03-06T09:00:00Z"), std::nullopt,
                              std::nullopt, h.brand);
    showAndRead();
    auto* details = openScan(0);
    ASSERT_NE(details, nullptr);
    QStringList names;
    for (const DeviceRow& row : deviceRows(details))
        names << row.name;
    EXPECT_EQ(names, (QStringList{"TP-LINK device", "Espressif device", "printer", "UNKNOWN"}));

    // The details say the same, and name the maker.
    ASSERT_TRUE(press(details->tableView()->cellForRow({0, 0})));
    auto* sheet = qobject_cast<ui::AlertController*>(details->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->alertTitle(), "TP-LINK device");
    EXPECT_TRUE(sheet->message().contains(QStringLiteral("Maker: TP-LINK"))) << sheet->message().toStdString();
}
