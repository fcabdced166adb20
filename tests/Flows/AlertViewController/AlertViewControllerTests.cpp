#include "Flows/AlertViewController/AlertViewController.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Desktop/RecordingDesktopHandOff.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QTest>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

const QUrl reviewPage(QStringLiteral("https://lumivex.app/app/review?mt=8&action=write-review"));

struct RatingDialogTest : lumivex::testing::VirtualClockTest {
    void open(AlertSource source) {
        window = std::make_unique<Window>();
        presenter = new ViewController();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        composer = std::make_shared<MailComposer>(desktop, QStringLiteral("support@lumivex.app"),
                                                  SystemInfo{"System", "Device", "1.0", "1"});
        dialog = new AlertViewController(source, composer, desktop, reviewPage, *Scheduler::current());
        presenter->present(dialog, false);
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    bool isOpen() const { return dialog && presenter->presentedViewController() == dialog.data(); }
    void tapOutsideTheCard() { QTest::mouseClick(dialog->backView(), Qt::LeftButton, {}, QPoint(3, 3)); }

    std::shared_ptr<RecordingDesktopHandOff> desktop = std::make_shared<RecordingDesktopHandOff>();
    std::shared_ptr<MailComposer> composer;
    std::unique_ptr<Window> window;
    ViewController* presenter = nullptr;
    QPointer<AlertViewController> dialog;
};

} // namespace

TEST_F(RatingDialogTest, FromSettingsYesOpensTheReviewPage) {
    open(AlertSource::settings);
    EXPECT_EQ(dialog->ratingView()->titleLabel()->text(), "Do You Like This App?");
    EXPECT_EQ(dialog->ratingView()->starImageName(), "Settings/stars");
    EXPECT_EQ(dialog->ratingView()->height(), RatingView::likeHeight);
    ASSERT_TRUE(press(dialog->ratingView()->yesButton()));
    EXPECT_EQ(desktop->openedUrls, QList<QUrl>{reviewPage});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(desktop->reviewRequests, 0);
}

TEST_F(RatingDialogTest, ReviewPageThatCannotOpenIsSaidOnTheSettings) {
    desktop->linksOpen = false;
    open(AlertSource::settings);
    ASSERT_TRUE(press(dialog->ratingView()->yesButton()));
    auto* alert = qobject_cast<AlertController*>(presenter->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains(reviewPage.host()));
}

TEST_F(RatingDialogTest, NoThenYesHandsASupportMailOverAndCloses) {
    open(AlertSource::settings);
    ASSERT_TRUE(press(dialog->ratingView()->noButton()));
    EXPECT_TRUE(dialog->isNegativeFeedback);
    EXPECT_EQ(dialog->ratingView()->titleLabel()->text(), "Share Your Dislikes With Us, \nPlease?");
    EXPECT_EQ(dialog->ratingView()->starImageName(), "Settings/hearts");
    EXPECT_EQ(dialog->ratingView()->yesButton()->text(), "Yes");
    advance(0.35);
    EXPECT_EQ(dialog->ratingView()->height(), RatingView::dislikeHeight) << "the card grows over 0.3 s";

    ASSERT_TRUE(press(dialog->ratingView()->yesButton()));
    ASSERT_EQ(desktop->sentMails.size(), 1);
    EXPECT_EQ(desktop->sentMails.first().recipients, QStringList{"support@lumivex.app"});
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(desktop->openedUrls.isEmpty());
}

TEST_F(RatingDialogTest, NoThenYesWithoutAMailProgramStaysAndSaysWhereToWrite) {
    desktop->mailAvailable = false;
    open(AlertSource::settings);
    ASSERT_TRUE(press(dialog->ratingView()->noButton()));
    ASSERT_TRUE(press(dialog->ratingView()->yesButton()));
    EXPECT_TRUE(isOpen());
    auto* alert = qobject_cast<AlertController*>(dialog->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->message().contains("support@lumivex.app"));
    EXPECT_TRUE(console->contains("Mail services are not available"));
}

TEST_F(RatingDialogTest, NoThenNoCloses) {
    open(AlertSource::settings);
    ASSERT_TRUE(press(dialog->ratingView()->noButton()));
    ASSERT_TRUE(press(dialog->ratingView()->noButton()));
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(desktop->sentMails.isEmpty());
}

TEST_F(RatingDialogTest, FromTheHomeScreenYesClosesThenAsksForTheReviewPrompt) {
    open(AlertSource::homeScreen);
    ASSERT_TRUE(press(dialog->ratingView()->yesButton()));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(desktop->reviewRequests, 0) << "asked on the next turn of the main queue";
    clock->runPending();
    EXPECT_EQ(desktop->reviewRequests, 1);
    EXPECT_TRUE(desktop->openedUrls.isEmpty());
}

TEST_F(RatingDialogTest, ATapOutsideTheCardClosesInEitherState) {
    for (bool dislike : {false, true}) {
        SCOPED_TRACE(dislike ? "dislike" : "like");
        open(AlertSource::settings);
        if (dislike) {
            ASSERT_TRUE(press(dialog->ratingView()->noButton()));
        }
        QTest::mouseClick(dialog->ratingView(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(isOpen()) << "a tap on the card itself does nothing";
        tapOutsideTheCard();
        EXPECT_FALSE(isOpen());
    }
}
