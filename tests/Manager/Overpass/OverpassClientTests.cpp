#include "Manager/Overpass/OverpassClient.h"
#include "Platform/Core/ProductConfig.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

#include <atomic>

using namespace lumivex;
using lumivex::testing::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

namespace {

struct OverpassClientTest : lumivex::testing::VirtualClockTest {
    void TearDown() override {
        ProductConfig::reset();
        VirtualClockTest::TearDown();
    }

    // Runs one fetch through the configured endpoint (or `options`) and waits for it.
    CamerasFetchResult fetch(const std::string& box, std::optional<OverpassClient::Options> options = std::nullopt) {
        std::optional<CamerasFetchResult> result;
        std::atomic<bool> done{false};
        auto completion = [&](CamerasFetchResult r) {
            completedOnMain = clock->isMainThread();
            result = std::move(r);
            done = true;
        };
        if (options)
            OverpassClient::fetchCameras(box, completion, *options);
        else
            OverpassClient::fetchCameras(box, completion);
        EXPECT_TRUE(waitUntil([&] { return done.load(); }, 20000));
        if (!result) return Error::make(OverpassReason::noData, QStringLiteral("no completion"));
        return std::move(*result);
    }

    std::atomic<bool> completedOnMain{true};
};

LoopbackHttpServer::Reply json(QByteArray body, int status = 200) {
    return {status, "application/json", std::move(body)};
}

} // namespace

TEST_F(OverpassClientTest, PostsTheBareQueryToTheConfiguredInterpreter) {
    LoopbackHttpServer server(
        [](const auto&) { return json(R"({"elements":[{"id":5,"lat":1.5,"lon":2.5,"tags":{}}]})"); });
    ProductConfig::shared().set(QStringLiteral("overpassEndpoint"),
                                server.url(QStringLiteral("/api/interpreter")).toString());

    const auto result = fetch("55.7,37.550000000000004,55.8,37.65");

    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (std::vector<Camera>{{5, 1.5, 2.5, std::nullopt}}));
    EXPECT_FALSE(completedOnMain);
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/interpreter");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(request.headers.value("user-agent").startsWith("Lumivex/"));
    EXPECT_EQ(request.body, QByteArray("[out:json][timeout:25];\nnode[\"man_made\"=\"surveillance\"]"
                                       "(55.7,37.550000000000004,55.8,37.65);\nout body;"));
}

// Each failure keeps the console line's prefix free for what happened: the status of an error
// page (never decoded), an empty answer, a broken transfer, or where the JSON went wrong.
TEST_F(OverpassClientTest, AnswersBecomeCamerasOrSayWhyNot) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        std::optional<std::vector<Camera>> cameras; // none: the fetch fails
        const char* says = "";
    };
    const Case cases[] = {
        {"no elements", json(R"({"version":0.6,"elements":[]})"), std::vector<Camera>{}},
        {"element without tags, tags without description",
         json(R"({"elements":[{"id":1,"lat":1,"lon":1},{"id":2,"lat":2,"lon":2,"tags":{"man_made":"surveillance"}},)"
              R"({"id":3,"lat":3,"lon":3,"tags":{"description":"Двор"}}]})"),
         std::vector<Camera>{{2, 2, 2, std::nullopt}, {3, 3, 3, "Двор"}}},
        {"hidden characters in a description",
         json(R"({"elements":[{"id":4,"lat":4,"lon":4,"tags":{"description":"gate\u202e\u200b\u001b[2J"}}]})"),
         std::vector<Camera>{{4, 4, 4, "gate[2J"}}},
        {"position off the globe",
         json(R"({"elements":[{"id":5,"lat":95,"lon":4,"tags":{}},{"id":6,"lat":4,"lon":-200,"tags":{}}]})"),
         std::vector<Camera>{}},
        // A good body with an error status is still an error page: never decoded.
        {"good body, error status", json(R"({"elements":[]})", 500), std::nullopt,
         "The server answered 500 Internal Server Error."},
        {"without lat", json(R"({"elements":[{"id":1,"lon":1,"tags":{}}]})"), std::nullopt,
         "The data couldn’t be read because it is missing."},
        {"HTML error page",
         {504, "text/html", "<html><body>The server is probably too busy</body></html>"},
         std::nullopt,
         "The server answered 504 Gateway Timeout; try again later."},
        {"rate limited",
         {429, "text/html", "<html><body>Too Many Requests</body></html>"},
         std::nullopt,
         "The server answered 429 Too Many Requests; try again later."},
        {"empty body", json(""), std::nullopt, "The server's answer was empty."},
        {"HTML with a good status", {200, "text/html", "<html></html>"}, std::nullopt, "isn’t in the correct format"},
        {"broken connection",
         {200, "application/json", "", Mode::CloseWithoutAnswer},
         std::nullopt,
         "could not be reached"},
        {"cut body",
         {200, "application/json", R"({"elements":[{"id":1,"lat":1,"lon":1,"tags":{}}]})", Mode::CutBody},
         std::nullopt,
         "broke off"},
        {"no answer at all", {200, "application/json", "", Mode::Silent}, std::nullopt, "did not answer"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server([&](const auto&) { return c.reply; });
        OverpassClient::Options options{server.url(QStringLiteral("/api/interpreter")).toString()};
        options.timeoutMs = 500; // stands in for the 30 s of a real server
        const auto result = fetch("0.0,0.0,1.0,1.0", options);
        if (c.cameras) {
            ASSERT_TRUE(result) << c.name << ": " << result.error().description().toStdString();
            EXPECT_EQ(*result, *c.cameras) << c.name;
        } else {
            ASSERT_FALSE(result) << c.name;
            EXPECT_TRUE(result.error().message.contains(QString::fromUtf8(c.says)))
                << c.name << ": " << result.error().description().toStdString();
            // An error page is never decoded: its status is the error.
            if (c.reply.status != 200) {
                EXPECT_TRUE(result.error().is(HttpReason::status)) << c.name;
                // The map waits on a busy server: the failure keeps the answer's status.
                EXPECT_EQ(result.error().number, c.reply.status) << c.name;
            }
        }
        EXPECT_FALSE(completedOnMain) << c.name;
        // Never retried by us; Qt Network itself resends once when a connection closes
        // before any answer.
        const std::size_t sends = c.reply.mode == Mode::CloseWithoutAnswer ? 2u : 1u;
        EXPECT_GE(server.requestCount(), 1u) << c.name;
        EXPECT_LE(server.requestCount(), sends) << c.name;
    }
}

TEST_F(OverpassClientTest, AnswersPastTheBodyBoundAreRefused) {
    EXPECT_EQ(OverpassClient::defaultOptions().maxBodyBytes, OverpassClient::maxBodyBytes);
    EXPECT_EQ(OverpassClient::defaultOptions().timeoutMs, 30000);
    // A valid answer just past the bound: refused by size, not by content.
    QByteArray body = R"({"elements":[],"padding":")";
    body += QByteArray(OverpassClient::maxBodyBytes, 'x');
    body += "\"}";
    LoopbackHttpServer server([&](const auto&) { return json(body); });
    const auto result =
        fetch("0.0,0.0,1.0,1.0", OverpassClient::Options{server.url(QStringLiteral("/api/interpreter")).toString()});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is(HttpReason::tooLarge));
    EXPECT_TRUE(result.error().message.contains(QStringLiteral("larger than")));
}

TEST_F(OverpassClientTest, NoDataAndBadEndpointsAreErrors) {
    const auto result = OverpassClient::camerasFrom(HttpResponse{200, {}});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is(OverpassReason::noData));

    const auto bad = fetch("0.0,0.0,1.0,1.0", OverpassClient::Options{QStringLiteral("file:///etc/passwd")});
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.error().is(HttpReason::invalidUrl));
}
