#include "Manager/Mail/MailComposer.h"
#include "Platform/Desktop/RecordingDesktopHandOff.h"
#include "Support/TestSupport.h"

#include <QFile>

using namespace lumivex;

namespace {

struct Closer : MailComposeDelegate {
    void mailComposerDidFinish() override { ++closed; }
    int closed = 0;
};

struct MailComposerTest : lumivex::testing::VirtualClockTest {
    std::shared_ptr<RecordingDesktopHandOff> desktop = std::make_shared<RecordingDesktopHandOff>();
    MailComposer composer{desktop, QStringLiteral("support@lumivex.app"),
                          SystemInfo{QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("XPS 13 9310"),
                                     QStringLiteral("1.2.3"), QStringLiteral("45")}};
};

} // namespace

TEST_F(MailComposerTest, SupportMailNamesMachineSystemAndVersionInThatOrder) {
    auto closer = std::make_shared<Closer>();
    composer.delegate = closer;
    ASSERT_TRUE(composer.compose().ok());
    ASSERT_EQ(desktop->sentMails.size(), 1);
    const MailMessage& mail = desktop->sentMails.first();
    EXPECT_EQ(mail.recipients, QStringList{"support@lumivex.app"});
    EXPECT_EQ(mail.subject, QStringLiteral("Lumivex \u2014 User Question"));
    EXPECT_EQ(mail.body, "Device: XPS 13 9310\nSystem: Debian GNU/Linux 12 (bookworm)\nApp Version: 1.2.3 (45)\n");
    EXPECT_TRUE(mail.attachments.isEmpty());
    EXPECT_EQ(closer->closed, 1) << "the screen that asked closes once the mail is handed over";
    EXPECT_TRUE(console->contains("Email handed over to the mail program."));
}

TEST_F(MailComposerTest, NoMailProgramLeavesTheAskingScreenOpen) {
    auto closer = std::make_shared<Closer>();
    composer.delegate = closer;
    desktop->mailAvailable = false;
    const Status composed = composer.compose();
    ASSERT_FALSE(composed);
    EXPECT_TRUE(composed.error().is(MailComposerReason::unavailable));
    EXPECT_TRUE(desktop->sentMails.isEmpty());
    EXPECT_EQ(closer->closed, 0);
    EXPECT_EQ(console->lines(), QStringList{"Mail services are not available"});
}

TEST_F(MailComposerTest, AttachesReadableFilesOnly) {
    const QString log = tempDir->filePath(QStringLiteral("scan.log"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("log");
    file.close();
    ASSERT_TRUE(composer.compose(log).ok());
    EXPECT_EQ(desktop->sentMails.last().attachments, QStringList{log});

    ASSERT_TRUE(composer.compose(tempDir->filePath(QStringLiteral("missing.log"))).ok());
    EXPECT_TRUE(desktop->sentMails.last().attachments.isEmpty());
    EXPECT_TRUE(console->contains("Failed to attach file: "));
}
