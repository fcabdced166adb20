#include "AppFixture.h"

#include "Flows/StartView/StartViewController.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/Location/FixedLocationService.h"

#include <QCoreApplication>

namespace lumivex::testing {

void AppFixture::SetUp() {
    VirtualClockTest::SetUp();
    productConfig = std::make_shared<ProductConfig>();
}

void AppFixture::makeServices() {
    Services::Parts parts;
    parts.scheduler = clock;
    parts.productConfig = productConfig;
    parts.preferences = prefs;
    parts.storePath = storePath.isEmpty() ? tempDir->filePath(QStringLiteral("Korvanta.sqlite")) : storePath;
    parts.radio = [script = radioScript](CentralManagerDelegate& delegate) {
        return std::make_unique<SimulatedCentralManager>(delegate, script);
    };
    parts.location = std::make_shared<FixedLocationService>(position);
    parts.camera = QStringLiteral("pattern");
    // The app's tests never sweep a network: this machine's own is not theirs to probe.
    parts.lanScanner = [](LanScannerListener&, LanSweepOptions) { return std::unique_ptr<LanScanner>(); };
    services = std::make_unique<AppServices>(std::move(parts), desktop);
}

void AppFixture::TearDown() {
    closeApp();
    if (server) server->stop();
    VirtualClockTest::TearDown();
}

void AppFixture::serveRemoteConfig(const QByteArray& rateUs) {
    server = std::make_unique<LoopbackHttpServer>([rateUs](const auto&) {
        return LoopbackHttpServer::Reply{200, "application/json", "{\"rateUs\": \"" + rateUs + "\"}"};
    });
    productConfig->set(QStringLiteral("remoteConfigUrl"), server->url(QStringLiteral("/config.json")).toString());
}

void AppFixture::launch() {
    closeApp();
    makeServices();
    scene = std::make_unique<SceneDelegate>(*services);
    scene->sceneWillConnect();
}

bool AppFixture::waitForStartToFinish() {
    return waitUntil([this] { return rootScreen() && !qobject_cast<StartViewController*>(rootScreen()); }, 15000);
}

void AppFixture::closeApp() {
    scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    services.reset();
}

AppCoordinator* AppFixture::appCoordinator() const {
    return scene ? dynamic_cast<AppCoordinator*>(scene->coordinator.get()) : nullptr;
}

ui::ViewController* AppFixture::rootScreen() const {
    return scene && scene->window ? scene->window->rootViewController() : nullptr;
}

} // namespace lumivex::testing
