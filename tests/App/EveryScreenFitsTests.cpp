// Every screen of the app, laid out in German (the longest texts the app ships) on the
// smallest window, shows each of its texts whole. A new screen is covered by adding one
// line to `screens` below.
#include "App/StoreProblemAlert.h"
#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/History/StoreHistoryLoader.h"
#include "Flows/Map/MapViewController.h"
#include "Flows/Onboarding/OnboardingViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Flows/Settings/SettingsViewModel.h"
#include "Flows/StartView/StartViewController.h"
#include "Manager/Alert/AlertManager.h"
#include "Manager/CoreData/StoreReason.h"
#include "Manager/Services/Services.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/ClippedText.h"
#include "Support/TestSupport.h"
#include "UI/Localization/Catalogue.h"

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
std::unique_ptr<CentralManager> poweredOnRadio(CentralManagerDelegate& delegate) {
    return std::make_unique<SimulatedCentralManager>(delegate, SimulatedRadioScript{});
}

// A screen on the window, as the app shows it. `look` is called for each state worth
// judging (a screen with pages calls it once per page).
class Tour {
  public:
    Tour(Window& window, Services& services, std::function<void(double)> advance)
        : window_(window), services_(services), advance_(std::move(advance)) {}

    // Puts the screen in a navigation stack on the window, as the tabs do.
    ViewController* show(ViewController* screen) {
        window_.setRootViewController(new NavigationController(screen));
        window_.makeKeyAndVisible();
        settle();
        return screen;
    }
    void settle(double seconds = 0.5) { advance_(seconds); }
    void look(const QString& state) { found_ += prefixed(state, lumivex::testing::clippedTexts(window_.widget())); }
    QStringList found() const { return found_; }
    Window& window() { return window_; }
    // The app's services made of simulated parts, for screens that need real ones.
    Services& services() { return services_; }

  private:
    static QStringList prefixed(const QString& state, QStringList lines) {
        for (QString& line : lines)
            line.prepend(state + QStringLiteral(": "));
        return lines;
    }
    Window& window_;
    Services& services_;
    std::function<void(double)> advance_;
    QStringList found_;
};

struct Screen {
    const char* name;
    std::function<void(Tour&)> visit;
};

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
         auto* screen = static_cast<ScannerViewController*>(
             t.show(new ScannerViewController(std::make_shared<QuietScanner>(), poweredOnRadio, {})));
         t.look("Wi-Fi mode");
         screen->switchTapped();
         t.settle();
         t.look("Bluetooth mode");
     }},
    {"camera",
     [](Tour& t) {
         t.show(
             new CameraViewController(std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                      std::make_unique<TestPatternSource>(TestPatternSource::Options{})));
         t.look("camera");
     }},
    {"history",
     [](Tour& t) {
         t.show(new HistoryViewController(
             std::make_shared<Quiet<HistoryViewModelInput>>(),
             std::make_shared<StoreHistoryLoader>([&s = t.services()]() -> CoreDataManager& { return s.store(); })));
         t.look("history");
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

TEST_P(EveryScreenFits, InGermanOnTheSmallestWindow) {
    Catalogue::setLanguage(QStringLiteral("de"));
    Window window;
    window.widget()->resize(Window::minimumWidth, Window::minimumHeight);
    Services::Parts parts;
    parts.scheduler = clock;
    parts.preferences = prefs;
    parts.productConfig = std::make_shared<ProductConfig>();
    parts.storePath = tempDir->filePath(QStringLiteral("Korvanta.sqlite"));
    parts.radio = [](CentralManagerDelegate& delegate) { return std::make_unique<SimulatedCentralManager>(delegate); };
    parts.location = std::make_shared<FixedLocationService>(std::nullopt);
    Services services(std::move(parts));
    Tour tour(window, services, [this](double seconds) { advance(seconds); });
    GetParam().visit(tour);
    ASSERT_EQ(window.widget()->size(), QSize(Window::minimumWidth, Window::minimumHeight));
    EXPECT_TRUE(tour.found().isEmpty()) << tour.found().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenFits, ::testing::ValuesIn(screens), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
