#pragma once

#include "App/AppCoordinator.h"
#include "App/SceneDelegate.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

#include <memory>

namespace lumivex::testing {

// One launch of the app in an offscreen window, on the virtual clock, with the remote
// configuration served from loopback.
class AppFixture : public VirtualClockTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Serves {"rateUs": value} as the remote configuration.
    void serveRemoteConfig(const QByteArray& rateUs);
    void launch();
    // Waits until the start screen has given way.
    bool waitForStartToFinish();
    void closeApp();

    AppCoordinator* appCoordinator() const;
    ui::ViewController* rootScreen() const;
    template <typename T> T* rootAs() const { return qobject_cast<T*>(rootScreen()); }

    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<SceneDelegate> scene;
};

} // namespace lumivex::testing
