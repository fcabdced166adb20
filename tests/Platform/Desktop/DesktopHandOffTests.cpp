#include "Platform/Desktop/LinuxDesktopHandOff.h"
#include "Platform/Desktop/MailMessage.h"
#include "Platform/Desktop/SchemeHandlerLookup.h"
#include "Support/TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace lumivex;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(MailMessageTest, MailtoLinkCarriesEveryCharacterAsWritten) {
    const MailMessage mail{{QStringLiteral("support@lumivex.app")},
                           QStringLiteral("Lumivex \u2014 Fragen & Antworten?"),
                           QStringLiteral("Device: X 1 = 2\nSystem: Debian 12 #1\nÄrger: 100%"),
                           {}};
    const QUrl url = mail.mailtoUrl();
    ASSERT_TRUE(url.isValid());
    const QString encoded = QString::fromLatin1(url.toEncoded());
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("mailto:support@lumivex.app?subject="))) << encoded.toStdString();
    // Reserved characters stay encoded, so "&" and "=" cannot split the fields.
    EXPECT_TRUE(encoded.contains(QStringLiteral("%26"))) << encoded.toStdString();
    EXPECT_TRUE(encoded.contains(QStringLiteral("%0A"))) << encoded.toStdString();
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), mail.subject);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), mail.body);
    EXPECT_EQ(url.path(), QStringLiteral("support@lumivex.app"));

    const QUrl noRecipient = MailMessage{{}, QStringLiteral("Hi"), QStringLiteral("a b"), {}}.mailtoUrl();
    EXPECT_EQ(QString::fromLatin1(noRecipient.toEncoded()), QStringLiteral("mailto:?subject=Hi&body=a%20b"));
}

TEST(SchemeHandlerLookupTest, FindsAMailProgramTheWayTheDesktopDoes) {
    struct Case {
        const char* name;
        const char* file; // below the temporary root: config/..., data/...
        const char* content;
        bool found;
    };
    const Case cases[] = {
        {"nothing installed", nullptr, nullptr, false},
        {"user default", "config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n",
         true},
        {"added association", "data/applications/mimeapps.list",
         "[Added Associations]\nx-scheme-handler/mailto=mail.desktop;\n", true},
        {"removed only", "config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/mailto=mail.desktop\n",
         false},
        {"empty default", "config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=\n", false},
        {"other scheme", "config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=web.desktop\n", false},
        {"installed program", "data/applications/mail.desktop",
         "[Desktop Entry]\nName=Mail\nMimeType=text/plain;x-scheme-handler/mailto;\n", true},
        {"desktop cache", "data/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/mailto=mail.desktop;\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        if (c.file) writeFile(root.filePath(QString::fromLatin1(c.file)), c.content);
        const SchemeHandlerLookup lookup({root.filePath(QStringLiteral("config"))},
                                         {root.filePath(QStringLiteral("data"))});
        EXPECT_EQ(lookup.hasHandler(QStringLiteral("mailto")), c.found);
    }
}

TEST(LinuxDesktopHandOffTest, NoMailProgramMeansNoMailAndSaysSo) {
    QTemporaryDir root;
    LinuxDesktopHandOff desktop(
        SchemeHandlerLookup({root.filePath(QStringLiteral("config"))}, {root.filePath(QStringLiteral("data"))}));
    EXPECT_FALSE(desktop.canSendMail());
    const Status sent = desktop.sendMail(MailMessage{{QStringLiteral("a@b.c")}, QStringLiteral("s"), {}, {}});
    ASSERT_FALSE(sent);
    EXPECT_TRUE(sent.error().is(DesktopHandOffReason::noHandler));
    EXPECT_FALSE(desktop.openUrl(QUrl()).ok());
}

TEST(LinuxDesktopHandOffTest, CopiesToTheSystemClipboard) {
    if (!QGuiApplication::clipboard()) GTEST_SKIP() << "no clipboard on this platform";
    LinuxDesktopHandOff desktop;
    const QString text = QStringLiteral("Lumivex finds hidden cameras:\nhttps://lumivex.app/app");
    desktop.copyToClipboard(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST(LinuxDesktopHandOffTest, ReviewRequestPrintsOneLine) {
    lumivex::testing::ConsoleCapture console;
    LinuxDesktopHandOff().requestReview();
    EXPECT_EQ(console.lines().size(), 1);
}
