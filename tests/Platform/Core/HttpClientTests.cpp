#include "Platform/Core/HttpClient.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

#include <QByteArray>
#include <QFile>

#include <atomic>

using namespace lumivex;
using lumivex::testing::LoopbackHttpServer;
using lumivex::testing::VirtualClockTest;
using Mode = LoopbackHttpServer::Mode;
using Reply = LoopbackHttpServer::Reply;

namespace {
struct HttpClientTest : VirtualClockTest {
    std::optional<Result<HttpResponse>> fetch(HttpRequest request) {
        std::optional<Result<HttpResponse>> result;
        std::atomic<bool> done{false};
        HttpClient::send(std::move(request), [&](Result<HttpResponse> r) {
            result = std::move(r);
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done.load(); }, 10000));
        return result;
    }
};

// {"elements":[]} as gzip makes it.
const QByteArray gzippedEmptyAnswer =
    QByteArray::fromHex("1f8b0800000000000203ab564acd49cd4dcd2b2956b28a8ead0500e348b43b0f000000");

} // namespace

TEST_F(HttpClientTest, SendsMethodBodyHeadersAndUserAgent) {
    LoopbackHttpServer server([](const auto&) { return Reply{200, "text/plain", "hello"}; });
    HttpRequest request;
    request.url = server.url("/api/interpreter");
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "data";
    const auto response = fetch(request);
    ASSERT_TRUE(response && *response);
    EXPECT_EQ((*response)->status, 200);
    EXPECT_EQ((*response)->body, QByteArray("hello"));
    const auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/interpreter");
    EXPECT_EQ(seen.body, "data");
    EXPECT_EQ(seen.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(seen.headers.value("user-agent").startsWith("Lumivex/"));
}

// Every way an exchange can fail says what happened, and hands on no body to decode.
TEST_F(HttpClientTest, FailuresSayWhatHappened) {
    static const char badGzip[] = "\x1f\x8b\x08\x00garbage-not-deflate"; // a gzip header, then no deflate stream
    struct Case {
        const char* name;
        Reply reply;
        qint64 maxBody;
        HttpReason reason;
        const char* says;
    };
    const Case cases[] = {
        {"rate limited",
         {429, "text/html", "<html>slow down</html>"},
         1000,
         HttpReason::status,
         "The server answered 429 Too Many Requests; try again later."},
        {"server error",
         {500, "application/json", R"({"elements":[]})"},
         1000,
         HttpReason::status,
         "The server answered 500 Internal Server Error."},
        {"gateway busy",
         {504, "text/html", "<html>busy</html>"},
         1000,
         HttpReason::status,
         "The server answered 504 Gateway Timeout; try again later."},
        {"unknown status with a hostile phrase",
         {599, "text/plain", "x", Mode::Answer, 0, {}, "\x1b[2Jhacked"},
         1000,
         HttpReason::status,
         "The server answered with status 599."},
        {"silent server", {200, "text/plain", "", Mode::Silent}, 1000, HttpReason::timedOut, "did not answer"},
        {"closed without answer",
         {200, "text/plain", "", Mode::CloseWithoutAnswer},
         1000,
         HttpReason::unreachable,
         "could not be reached"},
        {"cut body",
         {200, "text/plain", QByteArray(4000, 'x'), Mode::CutBody},
         100000,
         HttpReason::unreachable,
         "broke off"},
        {"body over the limit", {200, "text/plain", QByteArray(5000, 'x')}, 1000, HttpReason::tooLarge, "larger than"},
        {"bad gzip body",
         {200,
          "application/json",
          QByteArray(badGzip, sizeof badGzip - 1),
          Mode::Answer,
          0,
          {{"Content-Encoding", "gzip"}}},
         100000,
         HttpReason::unreachable,
         "could not be unpacked"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server([&](const auto&) { return c.reply; });
        HttpRequest request{server.url()};
        request.timeoutMs = 500;
        request.maxBodyBytes = c.maxBody;
        const auto response = fetch(request);
        ASSERT_TRUE(response) << c.name;
        ASSERT_FALSE(*response) << c.name;
        const Error& error = response->error();
        EXPECT_TRUE(error.is(c.reason)) << c.name << ": " << error.description().toStdString();
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.says))) << c.name << ": " << error.message.toStdString();
        EXPECT_FALSE(error.description().contains(QChar(0x1b))) << c.name;
    }
}

// 64 MB of zeros packed into 64 KB: the client stops unpacking long before, and the error
// says what happened instead of leaving the reason out.
TEST_F(HttpClientTest, AGzipBombIsRefusedWithAReason) {
    QFile file(QStringLiteral(LUMIVEX_FIXTURES_DIR "/gzip-bomb.gz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bomb = file.readAll();
    LoopbackHttpServer server([&](const auto&) {
        return Reply{200, "application/json", bomb, Mode::Answer, 0, {{"Content-Encoding", "gzip"}}};
    });
    HttpRequest request{server.url()};
    request.timeoutMs = 20000;
    const auto response = fetch(request);
    ASSERT_TRUE(response);
    ASSERT_FALSE(*response);
    const Error& error = response->error();
    const QString said = error.description();
    EXPECT_TRUE(error.is(HttpReason::tooLarge) || error.is(HttpReason::unreachable)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral(":  ("))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("unpack"))) << said.toStdString();
}

// A header or an address with a line break in it would add lines of the caller's choosing
// to the request: nothing is sent, and the error says which part.
TEST_F(HttpClientTest, ARequestWithALineBreakInAHeaderIsNotSent) {
    LoopbackHttpServer server([](const auto&) { return Reply{200, "text/plain", "hello"}; });
    const struct {
        QList<QPair<QByteArray, QByteArray>> headers;
        const char* says;
    } cases[] = {
        {{{"User-Agent", "Lumivex/1 (a@b\r\nX-Injected: yes)"}}, "\"User-Agent\" holds a control character"},
        {{{"X-Note", "a\nb"}}, "\"X-Note\""},
        {{{"Content-Type\r\nX-Injected", "yes"}}, "holds a control character"},
        {{{"X-Nul", QByteArray("a\0b", 3)}}, "\"X-Nul\""},
    };
    for (const auto& c : cases) {
        HttpRequest request{server.url()};
        request.headers = c.headers;
        const auto response = fetch(request);
        ASSERT_TRUE(response);
        ASSERT_FALSE(*response);
        EXPECT_TRUE(response->error().is(HttpReason::unsafeRequest));
        EXPECT_TRUE(response->error().message.contains(QString::fromLatin1(c.says)))
            << response->error().message.toStdString();
        EXPECT_FALSE(response->error().description().contains(u'\n'));
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, AGzipBodyIsUnpacked) {
    LoopbackHttpServer server([](const auto&) {
        return Reply{200, "application/json", gzippedEmptyAnswer, Mode::Answer, 0, {{"Content-Encoding", "gzip"}}};
    });
    const auto response = fetch({server.url()});
    ASSERT_TRUE(response && *response) << (response && !*response ? response->error().description().toStdString() : "");
    EXPECT_EQ((*response)->body, QByteArray(R"({"elements":[]})"));
}

// A POST that the server moves on with 307 or 308 is sent again, body and all, every time;
// a 301, 302 or 303 would make it a GET and is refused with a reason.
TEST_F(HttpClientTest, RedirectsKeepTheMethodOrAreRefused) {
    struct Case {
        int status;
        QByteArray method;
        std::optional<HttpReason> refused;
    };
    const Case cases[] = {
        {307, "POST", std::nullopt},
        {308, "POST", std::nullopt},
        {302, "GET", std::nullopt},
        {301, "POST", HttpReason::redirectRefused},
        {302, "POST", HttpReason::redirectRefused},
        {303, "POST", HttpReason::redirectRefused},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request& request) {
            if (request.path == "/old")
                return Reply{c.status, "text/plain", "", Mode::Answer, 0, {{"Location", "/new"}}};
            return Reply{200, "text/plain", request.method + " " + request.body};
        });
        // Six times in a row: the redirect must not depend on timing.
        for (int run = 0; run < 6; ++run) {
            HttpRequest request{server.url(QStringLiteral("/old"))};
            request.method = c.method;
            if (c.method == "POST") request.body = "[out:json];node(1,2,3,4);out body;";
            const auto response = fetch(request);
            ASSERT_TRUE(response);
            if (c.refused) {
                ASSERT_FALSE(*response) << c.status;
                EXPECT_TRUE(response->error().is(*c.refused)) << c.status;
                EXPECT_TRUE(response->error().message.contains(QStringLiteral("would turn it into a GET")))
                    << response->error().message.toStdString();
            } else {
                ASSERT_TRUE(*response) << c.status << " run " << run << ": "
                                       << response->error().description().toStdString();
                EXPECT_EQ((*response)->body, c.method + " " + request.body) << c.status;
            }
        }
    }
}

TEST_F(HttpClientTest, RedirectLoopsAndBadAddressesEndWithAReason) {
    LoopbackHttpServer server([](const auto&) {
        return Reply{307, "text/plain", "", Mode::Answer, 0, {{"Location", "/again"}}};
    });
    const auto loop = fetch({server.url()});
    ASSERT_TRUE(loop && !*loop);
    EXPECT_TRUE(loop->error().is(HttpReason::tooManyRedirects));
    EXPECT_EQ(server.requestCount(), std::size_t(HttpClient::maxRedirects + 1));

    for (const char* url : {"file:///etc/passwd", "not a url", "http://"}) {
        const auto bad = fetch({QUrl(QString::fromLatin1(url))});
        ASSERT_TRUE(bad && !*bad) << url;
        EXPECT_TRUE(bad->error().is(HttpReason::invalidUrl)) << url;
    }
}
