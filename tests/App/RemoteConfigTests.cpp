#include "AppFixture.h"

#include "Manager/RemoteConfig/FirebaseManager.h"
#include "Platform/Core/ProductConfig.h"

using namespace lumivex;
using lumivex::testing::AppFixture;
using lumivex::testing::LoopbackHttpServer;

using StartScreenTest = AppFixture;

TEST_F(StartScreenTest, RemoteRatingStyleIsStoredAndTheStartScreenAlwaysGivesWay) {
    struct Case {
        const char* name;
        std::optional<LoopbackHttpServer::Reply> reply; // none: no endpoint configured
        const char* expectedRate;
    };
    using Mode = LoopbackHttpServer::Mode;
    const Case cases[] = {
        {"service answers rateUs 1", LoopbackHttpServer::Reply{200, "application/json", R"({"rateUs": "1"})"}, "1"},
        {"key missing", LoopbackHttpServer::Reply{200, "application/json", R"({"other": "1"})"}, ""},
        {"server error", LoopbackHttpServer::Reply{500, "application/json", R"({"rateUs": "1"})"}, "0"},
        {"HTML page", LoopbackHttpServer::Reply{200, "text/html", "<html><body>Bad gateway</body></html>"}, "0"},
        {"huge body",
         LoopbackHttpServer::Reply{200, "application/json", "{\"rateUs\": \"" + QByteArray(400 * 1024, '1') + "\"}"},
         "0"},
        {"silent server", LoopbackHttpServer::Reply{200, "application/json", "", Mode::Silent}, "0"},
        {"connection closed", LoopbackHttpServer::Reply{200, "application/json", "", Mode::CloseWithoutAnswer}, "0"},
        {"no endpoint", std::nullopt, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        productConfig = std::make_shared<ProductConfig>();
        productConfig->set(QStringLiteral("remoteConfigTimeoutSeconds"), QStringLiteral("0.5"));
        preferences().remove("rate");
        console->clear();
        if (c.reply) {
            server = std::make_unique<LoopbackHttpServer>([reply = *c.reply](const auto&) { return reply; });
            productConfig->set(QStringLiteral("remoteConfigUrl"), server->url().toString());
        }
        launch();
        ASSERT_TRUE(waitForStartToFinish());
        EXPECT_EQ(preferences().string("rate"), QString::fromUtf8(c.expectedRate));
        // A failure is a console line; no endpoint at all is the default, not an error.
        EXPECT_EQ(console->contains("Error: "), QByteArray(c.expectedRate) == "0" && c.reply.has_value())
            << console->lines().join('\n').toStdString();
        // The completion says how a fetch went, after the outcome is stored.
        std::optional<Status> outcome;
        services->remoteConfig().fetchConfig([&](Status status) {
            EXPECT_EQ(preferences().string("rate"), QString::fromUtf8(c.expectedRate));
            outcome = std::move(status);
        });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 15000));
        EXPECT_EQ(outcome->ok(), QByteArray(c.expectedRate) != "0");
        if (!c.reply) {
            EXPECT_TRUE(outcome->error().is(RemoteConfigReason::noEndpoint));
        }
        closeApp();
        if (server) server->stop();
        server.reset();
    }
}
