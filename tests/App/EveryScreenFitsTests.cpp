// Every screen of the app, laid out in German (the longest texts the app ships) and in English
// on the smallest window, shows each of its texts whole and readable (4.5:1 against what lies
// behind it). A new screen is covered by adding one line to `screens` below.
#include "App/StoreProblemAlert.h"
#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/StoreHistoryLoader.h"
#include "Flows/Map/MapViewController.h"
#include "Flows/Onboarding/OnboardingViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewModel.h"
#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/WiFiScanner/DetailsWifiViewController.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Flows/Settings/SettingsViewModel.h"
#include "Flows/StartView/StartViewController.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/StoreReason.h"
#include "Manager/Scan/BluetoothScanSession.h"
#include "Manager/Scan/WiFiScanSession.h"
#include "Manager/Services/Services.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Audio/SilentAudioSystem.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/ClippedText.h"
#include "Support/LanHosts.h"
#include "Support/TestSupport.h"
#include "Support/TextContrast.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>

#include <functional>

using namespace lumivex;
using namespace lumivex::ui;

namespace {

// View models that do nothing: the screens are only laid out and looked at.
template <class Input> struct Quiet : Input {};
struct QuietOnboarding : OnboardingViewModelInput {
    void finish() override {}
};
struct QuietGuide : GuideViewModelInput {
    void settingsTapped() override {}
};
struct QuietSettings : SettingsViewModelDelegate {
    void perform(ContentOption) override {}
    void closeSettings() override {}
};
struct QuietScanner : ScannerViewModelInput {
    void showBluetoothScanner() override {}
    void showWiFiScanner() override {}
    void showSettings() override {}
    void showFAQ() override {}
    RatingPrompt ratingPrompt() const override { return RatingPrompt::none; }
};
struct QuietBluetoothScan : BluetoothScannerViewModelDelegate {
    void goBack() override {}
};
std::unique_ptr<CentralManager> poweredOnRadio(CentralManagerDelegate& delegate) {
    return std::make_unique<SimulatedCentralManager>(delegate, SimulatedRadioScript{});
}

// A screen on the window, as the app shows it. `look` is called for each state worth
// judging (a screen with pages calls it once per page).
class Tour {
  public:
    Tour(Window& window, Services& services, std::function<void(double)> advance, std::function<void()> drain,
         bool judgesContrast = true)
        : window_(window), services_(services), advance_(std::move(advance)), drain_(std::move(drain)),
          judgesContrast_(judgesContrast) {}

    // Puts the screen in a navigation stack on the window, as the tabs do.
    ViewController* show(ViewController* screen) {
        window_.setRootViewController(new NavigationController(screen));
        window_.makeKeyAndVisible();
        settle();
        return screen;
    }
    void settle(double seconds = 0.5) { advance_(seconds); }
    // Lets the screen's reads off the main thread finish and hand over their results.
    void settleBackground() {
        drain_();
        settle();
    }
    void look(const QString& state) {
        found_ += prefixed(state, lumivex::testing::clippedTexts(window_.widget()));
        found_ += prefixed(state, controlsOutside());
        if (judgesContrast_) faint_ += prefixed(state, lumivex::testing::lowContrastTexts(window_.widget()));
    }
    QStringList found() const { return found_; }
    QStringList faint() const { return faint_; }
    Window& window() { return window_; }
    // The app's services made of simulated parts, for screens that need real ones.
    Services& services() { return services_; }

  private:
    // Controls that a person cannot reach because they lie (partly) outside the window.
    QStringList controlsOutside() const {
        QStringList outside;
        QWidget* top = window_.widget();
        for (QAbstractButton* control : top->findChildren<QAbstractButton*>()) {
            if (!control->isVisibleTo(top)) continue;
            // What a list or a scrolled page holds is brought into view by scrolling.
            bool scrolled = false;
            for (QWidget* p = control->parentWidget(); p && p != top; p = p->parentWidget())
                scrolled |= qobject_cast<QAbstractScrollArea*>(p) != nullptr;
            if (scrolled) continue;
            const QRect r(control->mapTo(top, QPoint(0, 0)), control->size());
            if (!top->rect().contains(r))
                outside << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 is outside the window")
                               .arg(QString::fromLatin1(control->metaObject()->className()),
                                    control->accessibleName().isEmpty() ? control->text() : control->accessibleName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height());
        }
        return outside;
    }
    static QStringList prefixed(const QString& state, QStringList lines) {
        for (QString& line : lines)
            line.prepend(state + QStringLiteral(": "));
        return lines;
    }
    Window& window_;
    Services& services_;
    std::function<void(double)> advance_;
    std::function<void()> drain_;
    QStringList found_;
    QStringList faint_;
    bool judgesContrast_ = true;
};

struct Screen {
    const char* name;
    std::function<void(Tour&)> visit;
    // Judged for contrast too.
    bool contrast = true;
};

// The Bluetooth scan screen over the room's devices (the app's own radio script: long names,
// a strength of 127, trackers, cameras, earbuds), its count ended.
BluetoothScannerViewController* endedBluetoothScan(Tour& t) {
    static auto coordinator = std::make_shared<QuietBluetoothScan>();
    Services& s = t.services();
    BluetoothScannerDependencies dependencies{
        s.deviceManager(), s.preferences(),
        [] { return std::make_unique<SoundManager>(std::make_shared<SilentAudioSystem>()); }, s.scheduler(),
        AlertManager::shared()};
    auto* screen = static_cast<BluetoothScannerViewController*>(t.show(new BluetoothScannerViewController(
        std::make_shared<BluetoothScannerViewModel>(std::make_shared<PassthroughSubject<bool>>(), coordinator),
        std::make_unique<BluetoothScanSession>(s.deviceManager(), s.store(), [] { return L10n::scannerUnknown(); }),
        std::move(dependencies))));
    t.look(QStringLiteral("count"));
    t.settle(5);
    return screen;
}

// What makes the Wi-Fi list longest: long names, the "New" and camera marks on one row, and
// three notices; then the details of a camera with its signs.
void wifiScan(Tour& t) {
    CoreDataManager& store = t.services().store();
    const QString network = QStringLiteral("192.168.1.0/24");
    store.saveWiFiRecord(QStringLiteral("192.168.1.1"), {}, true, QDateTime::currentDateTime().addDays(-1),
                         QStringLiteral("DC:A6:32:00:00:01"), network);
    WiFiScanSession::Names names{[] { return L10n::scannerRouter(); }, [] { return L10n::scannerUnknown(); },
                                 QStringLiteral("ThinkPad X1 Carbon Gen 9")};
    auto* screen = static_cast<WiFiViewController*>(t.show(
        new WiFiViewController(std::make_shared<WiFiScannerViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                               std::make_unique<WiFiScanSession>(
                                   store, t.services().scheduler(),
                                   [](LanScannerListener&) { return std::unique_ptr<LanScanner>(); }, std::move(names)),
                               t.services().scheduler())));
    WiFiScanSession& session = screen->session();
    const auto host = [](const char* ip, const char* mac, std::optional<QString> name, bool local = false) {
        return lumivex::testing::lanHost(QString::fromLatin1(ip), QString::fromLatin1(mac), std::move(name), local);
    };
    const LanHost camera = host("192.168.1.10", "44:47:CC:00:00:0A", QStringLiteral("living-room-camera.home.arpa"));
    const LanHost speaker = host("192.168.1.11", "D0:37:45:00:00:0B", std::nullopt);
    for (const LanHost& h : {host("192.168.1.1", "DC:A6:32:00:00:01", std::nullopt),
                             host("192.168.1.2", "F0:18:98:00:00:02", std::nullopt, true), camera, speaker})
        session.hostFound(h);
    session.sweepFinished(LanSweepStatus{.truncated = false,
                                         .clientIsolation = true,
                                         .unprivileged = true,
                                         .arpHelper = QStringLiteral("/usr/libexec/lumivex/lumivex-arp-probe")});
    session.cameraEvidenceFailed(speaker, Error{});
    t.settleBackground();
    t.look(QStringLiteral("scanning"));

    CameraVerdict likely;
    likely.score = CameraScore::likely;
    likely.reasons = {{"rtspAnswer", "554", "answers RTSP on %1"},
                      {"cameraMaker", "Hangzhou Hikvision Digital Technology Co.,Ltd.", "camera maker: %1"},
                      {"cameraService", "_axis-video._tcp", "announces the camera service %1"}};
    CameraVerdict possible;
    possible.score = CameraScore::possible;
    possible.reasons = {{"cameraPort", "8000", "camera port %1 open"}};
    session.cameraVerdict(camera, likely);
    session.cameraVerdict(speaker, possible);
    t.settle(5.3);
    t.look(QStringLiteral("list"));

    screen->tableView()->selectRow({1, 0});
    t.settle();
    t.look(QStringLiteral("host details"));
}

void alertOverABlankScreen(Tour& tour, void (AlertManager::*show)(ViewController*)) {
    ViewController* screen = tour.show(new ViewController());
    (AlertManager::shared().*show)(screen);
    tour.settle();
    tour.look(QStringLiteral("alert"));
}

// One line per screen.
const Screen screens[] = {
    {"start",
     [](Tour& t) {
         t.show(new StartViewController(std::make_shared<Quiet<StartViewModelInput>>()));
         t.look("start");
     }},
    {"onboarding",
     [](Tour& t) {
         auto* screen = static_cast<OnboardingViewController*>(
             t.show(new OnboardingViewController(std::make_shared<QuietOnboarding>())));
         for (int page = 0; page < screen->numberOfItems(); ++page) {
             t.look(QStringLiteral("page %1").arg(page + 1));
             screen->nextPage();
             t.settle();
         }
     }},
    {"scanner",
     [](Tour& t) {
         auto* screen = static_cast<ScannerViewController*>(t.show(new ScannerViewController(
             std::make_shared<QuietScanner>(), poweredOnRadio, {}, t.services().scheduler(), AlertManager::shared())));
         t.look("Wi-Fi mode");
         screen->switchTapped();
         t.settle();
         t.look("Bluetooth mode");
     }},
    {"Bluetooth scan",
     [](Tour& t) {
         endedBluetoothScan(t);
         t.look(QStringLiteral("list"));
     }},
    {"device finder",
     [](Tour& t) {
         BluetoothScannerViewController* scan = endedBluetoothScan(t);
         // A tracker, a camera and earbuds, each with its reasons; a device heard at 127 dBm.
         for (const QString name : {"Tile", "ESP32-CAM", "Galaxy Buds2 Pro", "Govee_H6159"}) {
             bool opened = false;
             for (int section = 0; section < scan->numberOfSections(nullptr) && !opened; ++section)
                 for (int row = 0; row < scan->numberOfRows(nullptr, section) && !opened; ++row)
                     if (scan->sections[std::size_t(section)].devices[std::size_t(row)].device->name == name) {
                         scan->didSelectRow(nullptr, {section, row});
                         opened = true;
                     }
             ASSERT_TRUE(opened) << name.toStdString() << " was not heard";
             t.settle(3.5);
             t.look(name);
             scan->navigationController()->popViewController(false);
             t.settle(2); // the scan restarts: every device is heard again
         }
     }},
    {"camera",
     [](Tour& t) {
         t.show(
             new CameraViewController(std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                      std::make_unique<TestPatternSource>(TestPatternSource::Options{}),
                                      t.services().scheduler(), AlertManager::shared()));
         t.look("camera");
     }},
    {"Wi-Fi scan", wifiScan},
    {"history",
     [](Tour& t) {
         CoreDataManager& store = t.services().store();
         const QDateTime earlier = QDateTime::currentDateTime().addDays(-1);
         const QString network = QStringLiteral("192.168.1.0/24");
         store.saveWiFiRecord(QStringLiteral("192.168.1.1"), {}, true, earlier, QStringLiteral("DC:A6:32:00:00:01"),
                              network);
         // This scan: the router again and a camera that is new since.
         store.saveWiFiRecord(QStringLiteral("192.168.1.1"), QStringLiteral("Router"), true,
                              QDateTime::currentDateTime(), QStringLiteral("DC:A6:32:00:00:01"), network);
         store.saveWiFiRecord(QStringLiteral("192.168.1.10"), QStringLiteral("living-room-camera.home.arpa"), false,
                              QDateTime::currentDateTime(), QStringLiteral("44:47:CC:00:00:0A"), network);
         auto* screen = static_cast<HistoryViewController*>(t.show(
             new HistoryViewController(std::make_shared<Quiet<HistoryViewModelInput>>(),
                                       std::make_shared<StoreHistoryLoader>(
                                           [&store]() -> CoreDataManager& { return store; }, t.services().scheduler()),
                                       t.services().scheduler())));
         t.settleBackground();
         t.settleBackground();
         t.look("history");
         screen->tableView()->selectRow({0, 0});
         t.settleBackground();
         t.look("stored scan");
     }},
    {"guide",
     [](Tour& t) {
         t.show(new GuideViewController(std::make_shared<QuietGuide>()));
         t.look("guide");
     }},
    {"map",
     [](Tour& t) {
         Services& s = t.services();
         std::optional<Error> problem; // the tests' tile server is a closed port on 127.0.0.1
         MapViewController::Dependencies dependencies{
             s.deviceManager(),
             s.locationManager(),
             [] { return std::make_shared<FixedLocationService>(std::nullopt); },
             [](const std::string&, OverpassClient::Completion) {},
             TileLoaderFactory::makeOrFallBack(s.productConfig(), s.scheduler(), problem),
             s.preferences(),
             AlertManager::shared(),
             s.scheduler(),
         };
         t.show(new MapViewController(std::make_shared<Quiet<MapViewModelInput>>(), std::move(dependencies)));
         t.look("map");
     }},
    {"settings",
     [](Tour& t) {
         static auto quiet = std::make_shared<QuietSettings>();
         t.show(new SettingsViewController(std::make_shared<SettingsViewModel>(
             std::make_shared<PassthroughSubject<std::vector<SettingsSections>>>(),
             std::vector<SettingsSections>{{{allContentOptions.begin(), allContentOptions.end()}}}, quiet,
             t.services().preferences())));
         t.look("settings");
     }},
    {"Bluetooth alert", [](Tour& t) { alertOverABlankScreen(t, &AlertManager::showBluetoothAlert); }},
    {"location alert", [](Tour& t) { alertOverABlankScreen(t, &AlertManager::showLocationAlert); }},
    {"camera alert", [](Tour& t) { alertOverABlankScreen(t, &AlertManager::showCameraAlert); }},
    {"found alert", [](Tour& t) { alertOverABlankScreen(t, &AlertManager::showDoneAlert); }},
    {"store problem alert",
     [](Tour& t) {
         StoreProblemAlert::present(t.window(), Error::make(StoreReason::newerSchema, QString()),
                                    QStringLiteral("/home/someone/.local/share/lumivex/Korvanta.sqlite"), [] {});
         t.settle();
         t.look("alert");
     }},
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class EveryScreenFits : public lumivex::testing::VirtualClockTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void TearDown() override {
        Catalogue::setLanguage(QString());
        VirtualClockTest::TearDown();
    }
};

// A phone's smallest screen, a laptop's and a desktop's. Colours do not change with the size:
// contrast is judged on the first.
const QSize windowSizes[] = {{Window::minimumWidth, Window::minimumHeight}, {1366, 768}, {1920, 1080}};

TEST_P(EveryScreenFits, InGermanAndEnglishFromAPhoneToADesktop) {
    for (const QSize size : windowSizes) {
        for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2x%3").arg(language).arg(size.width()).arg(size.height()).toStdString());
            Catalogue::setLanguage(language);
            Window window;
            window.widget()->resize(size);
            Services::Parts parts;
            parts.scheduler = clock;
            parts.preferences = prefs;
            parts.productConfig = std::make_shared<ProductConfig>();
            parts.storePath =
                tempDir->filePath(QStringLiteral("%1-%2/Korvanta.sqlite").arg(language).arg(size.width()));
            auto room = SimulatedRadioScript::load(paths::resource(QStringLiteral("bluetooth/room.json")));
            ASSERT_TRUE(room) << room.error().description().toStdString();
            parts.radio = [room = *room](CentralManagerDelegate& delegate) {
                return std::make_unique<SimulatedCentralManager>(delegate, room);
            };
            parts.location = std::make_shared<FixedLocationService>(std::nullopt);
            Services services(std::move(parts));
            Tour tour(
                window, services, [this](double seconds) { advance(seconds); }, [this] { clock->drainBackground(); },
                size == windowSizes[0] && GetParam().contrast);
            GetParam().visit(tour);
            ASSERT_EQ(window.widget()->size(), size);
            EXPECT_TRUE(tour.found().isEmpty()) << tour.found().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(tour.faint().isEmpty()) << "too faint:\n" << tour.faint().join(QLatin1Char('\n')).toStdString();
            window.setRootViewController(nullptr);
            clock->drainBackground();
            clock->runPending();
        }
    }
}

// The judge itself: a grey that passes for readable on a phone is caught, a dark one is not,
// large text is held to 3:1, and a disabled control is left out.
TEST(TextContrastJudge, CatchesFaintTextFromThePaintedPixels) {
    struct Case {
        const char* colour;
        int pixels;
        bool bold, enabled, faint;
    };
    const Case cases[] = {
        {"#999999", 15, false, true, true},   // 2.8:1
        {"#595959", 15, false, true, false},  // 7:1
        {"#8E8E93", 28, true, true, false},   // 3.3:1, large
        {"#AAAAAA", 28, true, true, true},    // 2.3:1, large
        {"#CCCCCC", 15, false, false, false}, // disabled
    };
    for (const Case& c : cases) {
        QWidget top;
        top.resize(300, 80);
        top.setStyleSheet(QStringLiteral("background: white;"));
        auto* label = new QLabel(QStringLiteral("Readable?"), &top);
        label->setGeometry(10, 10, 280, 60);
        QFont font = label->font();
        font.setPixelSize(c.pixels);
        font.setBold(c.bold);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(c.colour)));
        label->setEnabled(c.enabled);
        top.show();
        EXPECT_EQ(!lumivex::testing::lowContrastTexts(&top).isEmpty(), c.faint) << c.colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenFits, ::testing::ValuesIn(screens), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
