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
        return result.value_or(CameraFetchError{"test", 0, "no completion", ""});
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

    ASSERT_TRUE(std::holds_alternative<std::vector<Camera>>(result));
    EXPECT_EQ(std::get<std::vector<Camera>>(result), (std::vector<Camera>{{5, 1.5, 2.5, std::nullopt}}));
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

TEST_F(OverpassClientTest, AnswersBecomeCamerasOrTheDecodingError) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        std::optional<std::vector<Camera>> cameras; // none: the fetch fails
    };
    const Case cases[] = {
        {"no elements", json(R"({"version":0.6,"elements":[]})"), std::vector<Camera>{}},
        {"element without tags, tags without description",
         json(R"({"elements":[{"id":1,"lat":1,"lon":1},{"id":2,"lat":2,"lon":2,"tags":{"man_made":"surveillance"}},)"
              R"({"id":3,"lat":3,"lon":3,"tags":{"description":"Двор"}}]})"),
         std::vector<Camera>{{2, 2, 2, std::nullopt}, {3, 3, 3, "Двор"}}},
        // The status is not examined: a good body with an error status still counts.
        {"good body, error status", json(R"({"elements":[]})", 500), std::vector<Camera>{}},
        {"without lat", json(R"({"elements":[{"id":1,"lon":1,"tags":{}}]})"), std::nullopt},
        {"HTML error page",
         {504, "text/html", "<html><body>The server is probably too busy</body></html>"},
         std::nullopt},
        {"rate limited", {429, "text/html", "<html><body>Too Many Requests</body></html>"}, std::nullopt},
        {"empty body", json(""), std::nullopt},
        {"broken connection", {200, "application/json", "", Mode::CloseWithoutAnswer}, std::nullopt},
        {"cut body",
         {200, "application/json", R"({"elements":[{"id":1,"lat":1,"lon":1,"tags":{}}]})", Mode::CutBody},
         std::nullopt},
        {"no answer at all", {200, "application/json", "", Mode::Silent}, std::nullopt},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server([&](const auto&) { return c.reply; });
        OverpassClient::Options options{server.url(QStringLiteral("/api/interpreter")).toString()};
        options.timeoutMs = 500; // stands in for the 30 s of a real server
        const auto result = fetch("0.0,0.0,1.0,1.0", options);
        if (c.cameras) {
            ASSERT_TRUE(std::holds_alternative<std::vector<Camera>>(result)) << c.name;
            EXPECT_EQ(std::get<std::vector<Camera>>(result), *c.cameras) << c.name;
        } else {
            ASSERT_TRUE(std::holds_alternative<CameraFetchError>(result)) << c.name;
            EXPECT_FALSE(std::get<CameraFetchError>(result).localizedDescription.empty()) << c.name;
            // The map waits on a busy server: the failure keeps the answer's status.
            if (c.reply.mode == Mode::Answer && c.reply.status != 200) {
                EXPECT_EQ(std::get<CameraFetchError>(result).httpStatus, c.reply.status) << c.name;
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
    ASSERT_TRUE(std::holds_alternative<CameraFetchError>(result));
    EXPECT_NE(std::get<CameraFetchError>(result).localizedDescription.find("larger than"), std::string::npos);
}

TEST_F(OverpassClientTest, NoDataAndBadEndpointsAreErrors) {
    HttpResponse noBody;
    noBody.status = 200;
    const auto result = OverpassClient::camerasFrom(noBody);
    ASSERT_TRUE(std::holds_alternative<CameraFetchError>(result));
    EXPECT_EQ(std::get<CameraFetchError>(result).domain, "No Data");
    EXPECT_EQ(std::get<CameraFetchError>(result).code, 0);

    const auto bad = fetch("0.0,0.0,1.0,1.0", OverpassClient::Options{QStringLiteral("file:///etc/passwd")});
    EXPECT_TRUE(std::holds_alternative<CameraFetchError>(bad));
}
