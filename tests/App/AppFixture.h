#pragma once

#include "App/AppCoordinator.h"
#include "App/AppServices.h"
#include "App/SceneDelegate.h"
#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Desktop/RecordingDesktopHandOff.h"
#include "Platform/Location/GeoLocation.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

#include <memory>
#include <optional>

namespace lumivex::testing {

// One launch of the app in an offscreen window, on the virtual clock, with the remote
// configuration served from loopback.
class AppFixture : public VirtualClockTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Serves {"rateUs": value} as the remote configuration.
    void serveRemoteConfig(const QByteArray& rateUs);
    // A new launch: new services (as a new process would make) and a new scene.
    void launch();
    void makeServices();
    // Waits until the start screen has given way.
    bool waitForStartToFinish();
    void closeApp();

    AppCoordinator* appCoordinator() const;
    ui::ViewController* rootScreen() const;
    template <typename T> T* rootAs() const { return qobject_cast<T*>(rootScreen()); }

    // The app's services, made of test parts: the virtual clock, the fixture's preferences,
    // a store in the temporary folder, the simulated radio playing `radioScript` (silent unless
    // a test gives it peripherals), no position, the test pattern.
    std::shared_ptr<ProductConfig> productConfig;
    std::unique_ptr<AppServices> services;
    // What the app hands to the desktop, recorded.
    std::shared_ptr<RecordingDesktopHandOff> desktop = std::make_shared<RecordingDesktopHandOff>();
    SimulatedRadioScript radioScript;
    // Where the store lives; empty: a file in the temporary folder.
    QString storePath;
    // Where the machine is, for the app's position; nowhere unless a test says.
    std::optional<GeoLocation> position;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<SceneDelegate> scene;
};

} // namespace lumivex::testing
