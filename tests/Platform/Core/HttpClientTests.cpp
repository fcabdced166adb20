#include "Platform/Core/HttpClient.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

using namespace lumivex;
using lumivex::testing::LoopbackHttpServer;
using lumivex::testing::VirtualClockTest;

namespace {
struct HttpClientTest : VirtualClockTest {
    std::optional<HttpResponse> fetch(HttpRequest request) {
        std::optional<HttpResponse> result;
        std::atomic<bool> done{false};
        HttpClient::send(std::move(request), [&](HttpResponse r) {
            result = std::move(r);
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done.load(); }, 10000));
        return result;
    }
};
} // namespace

TEST_F(HttpClientTest, SendsMethodBodyHeadersAndUserAgent) {
    LoopbackHttpServer server([](const auto&) { return LoopbackHttpServer::Reply{200, "text/plain", "hello"}; });
    HttpRequest request;
    request.url = server.url("/api/interpreter");
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "data";
    const auto response = fetch(request);
    ASSERT_TRUE(response && response->transportOk());
    EXPECT_EQ(response->body, QByteArray("hello"));
    const auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/interpreter");
    EXPECT_EQ(seen.body, "data");
    EXPECT_EQ(seen.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(seen.headers.value("user-agent").startsWith("Lumivex/"));
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotATransportFailure) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Reply{504, "text/html", "<html>busy</html>"};
    });
    const auto response = fetch({server.url()});
    ASSERT_TRUE(response && response->transportOk());
    EXPECT_EQ(response->status, 504);
    EXPECT_EQ(response->body, QByteArray("<html>busy</html>"));
}

TEST_F(HttpClientTest, FailuresComeBackAsErrors) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        qint64 maxBody;
    };
    const Case cases[] = {
        {"silent server", {200, "text/plain", "", LoopbackHttpServer::Mode::Silent}, 1000},
        {"closed without answer", {200, "text/plain", "", LoopbackHttpServer::Mode::CloseWithoutAnswer}, 1000},
        {"cut body", {200, "text/plain", QByteArray(4000, 'x'), LoopbackHttpServer::Mode::CutBody}, 100000},
        {"body over the limit", {200, "text/plain", QByteArray(5000, 'x')}, 1000},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server([&](const auto&) { return c.reply; });
        HttpRequest request{server.url()};
        request.timeoutMs = 300;
        request.maxBodyBytes = c.maxBody;
        const auto response = fetch(request);
        ASSERT_TRUE(response) << c.name;
        EXPECT_FALSE(response->transportOk()) << c.name;
        EXPECT_FALSE(response->body.has_value()) << c.name;
    }
}
