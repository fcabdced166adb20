#include "WiFiScreenFixture.h"
#include "Support/Press.h"

#include "UI/Controls/ResultSectionHeader.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QLabel>

namespace lumivex::testing {

void WiFiScreenFixture::SetUp() {
    VirtualClockTest::SetUp();
    store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
}

void WiFiScreenFixture::TearDown() {
    window.reset();
    clock->runPending();
    clock->drainBackground();
    clock->runPending();
    store.reset();
    Catalogue::setLanguage(QString());
    VirtualClockTest::TearDown();
}

void WiFiScreenFixture::show(WiFiScanSession::ScannerFactory makeScanner,
                             WiFiScanSession::EvidenceFactory makeEvidence) {
    coordinator = std::make_shared<Coordinator>();
    auto viewModel = std::make_shared<WiFiScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), coordinator);
    if (!makeScanner) makeScanner = [](LanScannerListener&) { return std::unique_ptr<LanScanner>(); };
    WiFiScanSession::Names names{[] { return L10n::scannerRouter(); }, [] { return L10n::scannerUnknown(); },
                                 QStringLiteral("Test Laptop 14")};
    screen = new WiFiViewController(viewModel,
                                    std::make_unique<WiFiScanSession>(*store, *clock, std::move(makeScanner),
                                                                      std::move(names), std::move(makeEvidence)),
                                    *clock);
    nav = new ui::NavigationController(new ui::ViewController());
    coordinator->nav = nav;
    tabs = new ui::TabBarController();
    tabs->setViewControllers({nav}, false);
    window = std::make_unique<ui::Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    nav->pushViewController(screen, false);
}

std::vector<WiFiScreenFixture::Row> WiFiScreenFixture::rows() const {
    std::vector<Row> result;
    ui::TableView* table = screen->tableView();
    for (int s = 0; s < table->numberOfSections(); ++s) {
        auto* header = qobject_cast<ResultSectionHeader*>(table->headerView(s));
        const QString title = header ? header->label()->text() : QString();
        for (int r = 0; r < table->numberOfRows(s); ++r) {
            auto* cell = static_cast<WiFiTableViewCell*>(table->cellForRow({s, r}));
            result.push_back({title, cell->name(), cell->detail(), cell->showsNewMark(), cell->cameraMarkText()});
        }
    }
    return result;
}

std::vector<SaveWifi> WiFiScreenFixture::storedHosts() {
    std::optional<std::vector<SaveWifi>> records;
    store->fetchWiFiHistory([&](Result<std::vector<SaveWifi>> r) { records = r.valueOr({}); });
    EXPECT_TRUE(waitUntil([&] { return records.has_value(); }, 20000));
    return records.value_or(std::vector<SaveWifi>{});
}

void WiFiScreenFixture::openDetailsAndComeBack(ui::IndexPath indexPath) {
    screen->tableView()->selectRow(indexPath);
    auto* details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(press(details->backButton()));
    ASSERT_EQ(nav->topViewController(), screen.data());
}

void WiFiScreenFixture::saveScreenshot(const QString& name) const {
    const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOTS");
    if (!dir.isEmpty() && window) window->widget()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace lumivex::testing
