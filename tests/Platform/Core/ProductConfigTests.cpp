#include "Platform/Core/ProductConfig.h"
#include "Platform/Lan/Evidence/RtspOptions.h"
#include "Platform/Lan/Evidence/SsdpSearch.h"

#include "Support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace lumivex;

namespace {

// The product settings as a start reads them, with $LUMIVEX_CONFIG naming `path`.
struct ProductConfigTest : lumivex::testing::VirtualClockTest {
    void TearDown() override {
        qunsetenv("LUMIVEX_CONFIG");
        ProductConfig::reset();
        VirtualClockTest::TearDown();
    }
    ProductConfig& startWith(const QString& path) {
        qputenv("LUMIVEX_CONFIG", QFile::encodeName(path));
        ProductConfig::reset();
        return ProductConfig::shared();
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = tempDir->filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

const QString injected = QStringLiteral("a@b\r\nX-Injected: yes");

} // namespace

// A settings file that is no file (a device, a pipe) is refused at once with one line, and
// the built-in settings stay.
TEST_F(ProductConfigTest, ASettingsFileThatIsNoFileIsRefusedWithOneLine) {
    const QString fifo = tempDir->filePath(QStringLiteral("product.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "character device"},
        {fifo, "named pipe"},
        {writeFile(QStringLiteral("big.json"), "{\"pad\":\"" + QByteArray(ProductConfig::maxFileBytes, 'x') + "\"}"),
         "larger than"},
        {tempDir->filePath(QStringLiteral("missing.json")), "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        console->clear();
        ProductConfig& config = startWith(c.path);
        EXPECT_EQ(config.value(QStringLiteral("supportEmail")), QStringLiteral("support@lumivex.app"));
        ASSERT_EQ(console->lines().size(), 1) << console->lines().join('\n').toStdString();
        EXPECT_TRUE(console->lines()[0].contains(c.path));
        EXPECT_TRUE(console->lines()[0].contains(QString::fromLatin1(c.says))) << console->lines()[0].toStdString();
    }
}

// A value with a control character would become a line of its own in every request that
// carries it: refused where it is set (file or command line) with a line naming the setting,
// and the earlier value stays.
TEST_F(ProductConfigTest, ValuesWithControlCharactersAreRefusedWhereverTheyComeFrom) {
    const QString file =
        writeFile(QStringLiteral("product.json"),
                  "{\"supportEmail\": \"a@b\\r\\nX-Injected: yes\", \"websiteHost\": "
                  "\"example.org\\u2028x\", \"overpassEndpoint\": \"http://127.0.0.1:9/api/interpreter\"}");
    ProductConfig& config = startWith(file);
    EXPECT_EQ(config.value(QStringLiteral("supportEmail")), QStringLiteral("support@lumivex.app"));
    EXPECT_EQ(config.value(QStringLiteral("websiteHost")), QStringLiteral("lumivex.app"));
    EXPECT_EQ(config.value(QStringLiteral("overpassEndpoint")), QStringLiteral("http://127.0.0.1:9/api/interpreter"));
    ASSERT_EQ(console->lines().size(), 2) << console->lines().join('\n').toStdString();
    EXPECT_TRUE(console->contains(QStringLiteral("\"supportEmail\" from %1 is not used").arg(file)));
    for (const QString& line : console->lines())
        EXPECT_EQ(line.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}]"))), -1) << line.toStdString();
    EXPECT_TRUE(console->contains(QStringLiteral("U+000D, at position 4")));

    const struct {
        QString assignment;
        bool taken;
    } assignments[] = {
        {QStringLiteral("supportEmail=help@example.org"), true},
        {QStringLiteral("supportEmail=") + injected, false},
        {QStringLiteral("tileUrl=https://t.example/{z}/{x}/{y}.png\n"), false},
        {QStringLiteral("websiteHost=a\u0085b"), false}, // NEL, a C1 line end
        {QStringLiteral("appName=Lumi\tvex"), false},
        {QStringLiteral("novalue"), false},
        {QStringLiteral("=value"), false},
    };
    for (const auto& a : assignments) {
        SCOPED_TRACE(a.assignment.toStdString());
        const QString key = a.assignment.section(u'=', 0, 0);
        const QString before = config.value(key);
        const Status checked = ProductConfig::checkAssignment(a.assignment);
        EXPECT_EQ(bool(checked), a.taken);
        EXPECT_EQ(bool(config.setFromAssignment(a.assignment)), a.taken);
        if (!a.taken) {
            EXPECT_EQ(config.value(key), before);
        }
        if (!checked) {
            EXPECT_FALSE(checked.error().message.contains(u'\n'));
        }
    }
    EXPECT_EQ(config.value(QStringLiteral("supportEmail")), QStringLiteral("help@example.org"));
    EXPECT_FALSE(config.set(QStringLiteral("supportEmail"), injected));
    EXPECT_EQ(config.value(QStringLiteral("supportEmail")), QStringLiteral("help@example.org"));
}

// Where a User-Agent goes into a line of its own (the SSDP search to the multicast group, the
// RTSP OPTIONS to a host), an agent with a line break is replaced by the plain one: the
// request keeps exactly its own lines.
TEST_F(ProductConfigTest, RequestsToTheNetworkKeepTheirOwnLinesWhateverTheAgent) {
    for (const QString& agent : {QStringLiteral("Lumivex/1 (Linux; +https://lumivex.app; a@b)"), injected,
                                 QStringLiteral("x\ry"), QStringLiteral("x\u2028y")}) {
        SCOPED_TRACE(agent.toStdString());
        const bool clean = !agent.contains(u'\r') && !agent.contains(u'\n') && !agent.contains(QChar(0x2028));
        const QString expected = clean ? agent : ProductConfig::plainUserAgent();

        const QByteArray search = SsdpSearch::request(agent);
        const QList<QByteArray> lines = search.split('\n');
        EXPECT_EQ(lines.size(), 8) << search.toStdString();
        EXPECT_TRUE(search.contains("\r\nUSER-AGENT: " + expected.toUtf8() + "\r\n\r\n")) << search.toStdString();
        EXPECT_FALSE(search.contains("X-Injected"));

        const QByteArray options = RtspOptions::request(0xC0A80102, 554, agent);
        EXPECT_EQ(options, "OPTIONS rtsp://192.168.1.2:554/ RTSP/1.0\r\nCSeq: 1\r\nUser-Agent: " + expected.toUtf8() +
                               "\r\n\r\n");
    }
    // The agent every client sends is one line, whatever was tried.
    ProductConfig& config = startWith(tempDir->filePath(QStringLiteral("none.json")));
    EXPECT_FALSE(config.set(QStringLiteral("supportEmail"), injected));
    EXPECT_FALSE(ProductConfig::userAgent().contains(u'\n'));
}
