#include "Platform/UI/Window.h"
#include "Platform/Web/WebEngineSetup.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/WebViewManager/WebViewController.h"

#include <QTcpServer>
#include <QTemporaryDir>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

const QString localCopy = QStringLiteral("<h1>Privacy Policy</h1><p>Scans stay on this computer.</p>");

struct WebPageTest : lumivex::testing::VirtualClockTest {
    static void SetUpTestSuite() { prepareWebEngineEnvironment(); }
    void open(std::optional<QString> address, QString local = localCopy) {
        window = std::make_unique<Window>();
        presenter = new ViewController();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        page = new WebViewController(std::move(address), std::move(local));
        presenter->present(page, false);
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    // A port on 127.0.0.1 that nothing listens on.
    static quint16 closedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }
    bool statusShown() const { return !page->statusLabel()->isHidden(); }

    std::unique_ptr<Window> window;
    ViewController* presenter = nullptr;
    QPointer<WebViewController> page;
};

} // namespace

TEST_F(WebPageTest, UnreachableSiteKeepsTheLocalCopyAndNamesTheAddress) {
    const QString address = QStringLiteral("http://127.0.0.1:%1/privacy-policy").arg(closedPort());
    open(address);
    // The local copy is there at once, before any answer.
    EXPECT_TRUE(page->localPageView()->toPlainText().contains("Scans stay on this computer."));
    EXPECT_FALSE(page->isShowingWebPage());
    ASSERT_TRUE(waitUntil([&] { return statusShown(); }, 60000));
    EXPECT_TRUE(page->statusLabel()->text().contains(address));
    EXPECT_FALSE(page->isShowingWebPage());
    EXPECT_TRUE(page->localPageView()->isVisible());
}

TEST_F(WebPageTest, InvalidAddressShowsTheLocalCopyWithALine) {
    for (const QString& address :
         {QStringLiteral("not an address"), QStringLiteral("file:///etc/passwd"), QStringLiteral("https://")}) {
        SCOPED_TRACE(address.toStdString());
        open(address);
        EXPECT_EQ(page->webView(), nullptr) << "nothing is loaded";
        EXPECT_TRUE(statusShown());
        EXPECT_TRUE(page->statusLabel()->text().contains(address));
        EXPECT_TRUE(page->localPageView()->toPlainText().contains("Privacy Policy"));
    }
    open(QStringLiteral("::"), QString());
    EXPECT_TRUE(statusShown()) << "without a local copy the line still says what is wrong";
}

TEST_F(WebPageTest, SitePageReplacesTheLocalCopyOnceLoaded) {
    lumivex::testing::LoopbackHttpServer site([](const auto&) {
        lumivex::testing::LoopbackHttpServer::Reply reply;
        reply.contentType = "text/html";
        reply.body = "<html><body><h1>Privacy Policy (current)</h1></body></html>";
        return reply;
    });
    open(site.url(QStringLiteral("/privacy-policy")).toString());
    EXPECT_FALSE(page->isShowingWebPage());
    ASSERT_TRUE(waitUntil([&] { return page->isShowingWebPage() || statusShown(); }, 60000));
    EXPECT_TRUE(page->isShowingWebPage());
    EXPECT_FALSE(statusShown());
    EXPECT_GE(site.requestCount(), 1u);
}

TEST_F(WebPageTest, ErrorStatusFromTheSiteKeepsTheLocalCopy) {
    lumivex::testing::LoopbackHttpServer site([](const auto&) {
        lumivex::testing::LoopbackHttpServer::Reply reply;
        reply.status = 404;
        reply.contentType = "text/html";
        reply.body = "<html><body>Not found</body></html>";
        return reply;
    });
    open(site.url(QStringLiteral("/terms-of-use")).toString());
    ASSERT_TRUE(waitUntil([&] { return page->isShowingWebPage() || statusShown(); }, 60000));
    EXPECT_FALSE(page->isShowingWebPage());
    EXPECT_TRUE(statusShown());
}

TEST_F(WebPageTest, DoneCloses) {
    open(std::nullopt);
    EXPECT_FALSE(statusShown());
    ASSERT_TRUE(press(page->doneButton()));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(WebPageTest, SiteThatNeverAnswersGivesUpAfterSixtySeconds) {
    lumivex::testing::LoopbackHttpServer site([](const auto&) {
        lumivex::testing::LoopbackHttpServer::Reply reply;
        reply.mode = lumivex::testing::LoopbackHttpServer::Mode::Silent;
        return reply;
    });
    open(site.url(QStringLiteral("/privacy-policy")).toString());
    ASSERT_TRUE(waitUntil([&] { return site.requestCount() > 0; }, 60000));
    advance(59);
    EXPECT_FALSE(statusShown());
    advance(2);
    EXPECT_TRUE(statusShown());
    EXPECT_TRUE(console->contains("no answer in time"));
    EXPECT_FALSE(page->isShowingWebPage());
}

TEST_F(WebPageTest, MissingEngineKeepsTheLocalCopyAndSaysWhatToDo) {
    if (WebView::isEngineLoaded()) GTEST_SKIP() << "this process has loaded the web engine already; run the case alone";
    QTemporaryDir noPlugins;
    const QByteArray before = qgetenv("LUMIVEX_PLUGINS");
    qputenv("LUMIVEX_PLUGINS", noPlugins.path().toUtf8());
    lumivex::testing::LoopbackHttpServer site(
        [](const auto&) { return lumivex::testing::LoopbackHttpServer::Reply{}; });
    open(site.url(QStringLiteral("/privacy-policy")).toString());
    ASSERT_TRUE(waitUntil([&] { return statusShown(); }, 5000));
    qputenv("LUMIVEX_PLUGINS", before);
    // The line names the file that is missing and what to do; the app's own copy stays.
    EXPECT_TRUE(page->statusLabel()->text().contains(noPlugins.path() + "/lumivex-webengine.so"))
        << page->statusLabel()->text().toStdString();
    EXPECT_TRUE(page->statusLabel()->text().contains("Reinstall Lumivex"));
    EXPECT_TRUE(page->localPageView()->toPlainText().contains("Scans stay on this computer."));
    EXPECT_FALSE(page->isShowingWebPage());
    EXPECT_EQ(site.requestCount(), 0u);
    EXPECT_FALSE(WebView::isEngineLoaded());
}
