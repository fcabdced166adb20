// What leaves the machine before the user asks for it: the app started with a position and
// every public service on a loopback server that counts what it is asked.
#include "AppFixture.h"
#include "Support/Press.h"

#include "App/AppTabBarController.h"
#include "App/MainTab.h"
#include "Platform/UI/TabBar.h"

using namespace lumivex;
using lumivex::testing::AppFixture;
using lumivex::testing::press;

namespace {

struct FirstSecondsTest : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        server = std::make_unique<lumivex::testing::LoopbackHttpServer>([](const auto& request) {
            if (request.path.startsWith("/api/interpreter"))
                return lumivex::testing::LoopbackHttpServer::Reply{200, "application/json", R"({"elements": []})"};
            return lumivex::testing::LoopbackHttpServer::Reply{404, "text/plain", "no"};
        });
        productConfig->set(QStringLiteral("overpassEndpoint"),
                           server->url(QStringLiteral("/api/interpreter")).toString());
        productConfig->set(QStringLiteral("tileUrl"), server->url(QStringLiteral("/tiles/{z}/{x}/{y}.png")).toString());
        position = GeoLocation{52.52, 13.405, 10};
    }
    std::size_t overpassRequests() const {
        std::size_t n = 0;
        for (const auto& request : server->requests())
            n += request.path.startsWith("/api/interpreter") ? 1 : 0;
        return n;
    }
};

TEST_F(FirstSecondsTest, NothingIsAskedOfTheCameraOrTileServerUntilTheMapTabIsOpened) {
    preferences().set("onboarding", true);
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);

    // A minute on every other tab, with the position known all the while.
    for (MainTab tab : {MainTab::scan, MainTab::camera, MainTab::history, MainTab::guide}) {
        ASSERT_TRUE(press(tabs->tabBar()->button(int(tab))));
        advance(15);
        clock->drainBackground();
    }
    EXPECT_EQ(server->requestCount(), 0u);

    ASSERT_TRUE(press(tabs->tabBar()->button(int(MainTab::map))));
    EXPECT_TRUE(waitUntil(
        [&] {
            advance(1);
            return overpassRequests() >= 1;
        },
        20000));
}

} // namespace
