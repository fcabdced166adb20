#include "AppFixture.h"

#include "Flows/StartView/StartViewController.h"
#include "Platform/Core/ProductConfig.h"

#include <QCoreApplication>

namespace lumivex::testing {

void AppFixture::SetUp() {
    VirtualClockTest::SetUp();
    ProductConfig::reset();
}

void AppFixture::TearDown() {
    closeApp();
    if (server) server->stop();
    ProductConfig::reset();
    VirtualClockTest::TearDown();
}

void AppFixture::serveRemoteConfig(const QByteArray& rateUs) {
    server = std::make_unique<LoopbackHttpServer>([rateUs](const auto&) {
        return LoopbackHttpServer::Reply{200, "application/json", "{\"rateUs\": \"" + rateUs + "\"}"};
    });
    ProductConfig::shared().set(QStringLiteral("remoteConfigUrl"),
                                server->url(QStringLiteral("/config.json")).toString());
}

void AppFixture::launch() {
    closeApp();
    scene = std::make_unique<SceneDelegate>();
    scene->sceneWillConnect();
}

bool AppFixture::waitForStartToFinish() {
    return waitUntil([this] { return rootScreen() && !qobject_cast<StartViewController*>(rootScreen()); }, 15000);
}

void AppFixture::closeApp() {
    scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AppCoordinator* AppFixture::appCoordinator() const {
    return scene ? dynamic_cast<AppCoordinator*>(scene->coordinator.get()) : nullptr;
}

ui::ViewController* AppFixture::rootScreen() const {
    return scene && scene->window ? scene->window->rootViewController() : nullptr;
}

} // namespace lumivex::testing
