#include "BluetoothScreenFixture.h"

#include "Flows/Scanner/BluetoothScanner/Views/ScannerTableViewCell.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Location/FixedLocationService.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/L10n.h"

#include <QCoreApplication>

namespace lumivex::testing {

void BluetoothScreenFixture::SetUp() {
    VirtualClockTest::SetUp();
    store = std::make_unique<CoreDataManager>(storePath());
    repository = std::make_shared<DeviceRepository>(*store);
    deviceManager = std::make_unique<DeviceManager>(
        [this](CentralManagerDelegate& d) {
            SimulatedRadioScript script = radioScript;
            script.initialState = radioState;
            auto r = std::make_unique<SimulatedCentralManager>(d, script);
            radio = r.get();
            return r;
        },
        std::make_shared<LocationManager>(std::make_shared<FixedLocationService>(std::nullopt)), repository);
    soundFile = tempDir->filePath(QStringLiteral("findSound.mp3"));
}

QString BluetoothScreenFixture::storePath() {
    return tempDir->filePath(QStringLiteral("Korvanta.sqlite"));
}

void BluetoothScreenFixture::TearDown() {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deviceManager.reset();
    repository.reset();
    store.reset();
    VirtualClockTest::TearDown();
}

void BluetoothScreenFixture::showScanScreen() {
    BluetoothScannerDependencies dependencies{
        *deviceManager,
        preferences(),
        [this] { return std::make_unique<SoundManager>(audio, [this] { return soundFile; }); },
        *clock,
        AlertManager::shared(),
        saveDialog};
    // The machine knows where it is, without saying how well.
    auto position = [] { return std::optional(GeoLocation{48.8584, 2.2945, 0}); };
    screen = new BluetoothScannerViewController(
        std::make_shared<BluetoothScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), coordinator),
        std::make_unique<BluetoothScanSession>(
            *deviceManager, *store, [] { return L10n::scannerUnknown(); }, QDateTime::currentDateTime(), position),
        std::move(dependencies));
    pushInATab(screen, false);
}

void BluetoothScreenFixture::pushInATab(ui::ViewController* pushed, bool animated) {
    nav = new ui::NavigationController(new ui::ViewController);
    tabs = new ui::TabBarController;
    tabs->setViewControllers({nav}, false);
    window = std::make_unique<ui::Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    clock->runPending();
    nav->pushViewController(pushed, animated);
    clock->runPending();
}

QStringList BluetoothScreenFixture::shownRows() {
    QStringList out;
    for (int s = 0; s < table()->numberOfSections(); ++s) {
        QStringList rows;
        for (int r = 0; r < table()->numberOfRows(s); ++r) {
            auto* cell = static_cast<ScannerTableViewCell*>(table()->cellForRow({s, r}));
            rows << cell->deviceText() + u' ' + cell->distanceLabelText();
        }
        out << table()->headerText(s) + QStringLiteral(": ") + rows.join(QStringLiteral(", "));
    }
    return out;
}

} // namespace lumivex::testing
