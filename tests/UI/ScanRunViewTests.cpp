// The scan run both scan screens show: the count on the virtual clock, its end (also an early
// one), and what stands under the picture.
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/ImageView.h"
#include "Support/TestSupport.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Controls/ScanRunView.h"

#include <QLabel>
#include <QPushButton>

using namespace lumivex;

namespace {

class ScanRunViewTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        run = std::make_unique<ScanRunView>(*clock);
        run->resize(390, 700);
        run->show();
        QObject::connect(run.get(), &ScanRunView::counted, [this](int percent) { shown.push_back(percent); });
        QObject::connect(run.get(), &ScanRunView::finished, [this] { ++finishes; });
    }
    void TearDown() override {
        run.reset();
        VirtualClockTest::TearDown();
    }
    QString label() const { return run->labelNumber()->text(); }

    std::unique_ptr<ScanRunView> run;
    std::vector<int> shown;
    int finishes = 0;
    // Ticks fall due a hair after each tenth: the clock is read just past them.
    static constexpr double hair = 1e-6;
};

TEST_F(ScanRunViewTest, CountsToAHundredInStepsOfTwoThenEndsAtFivePointTwoSeconds) {
    run->start();
    EXPECT_TRUE(run->isCounting());
    EXPECT_TRUE(run->animationView()->isAnimationPlaying());
    advance(0.1 + hair);
    EXPECT_EQ(label(), "0%");
    advance(2.4);
    EXPECT_EQ(label(), "48%");
    advance(2.6); // 5.1 s
    EXPECT_EQ(label(), "100%");
    EXPECT_TRUE(run->isCounting());
    EXPECT_EQ(finishes, 0);

    advance(0.1); // the 52nd tick
    EXPECT_FALSE(run->isCounting());
    EXPECT_TRUE(run->isFinished());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(label(), "100%");
    EXPECT_EQ(run->counter(), 0);
    EXPECT_TRUE(run->isHidden());
    EXPECT_TRUE(run->animationView()->isHidden());
    EXPECT_FALSE(run->animationView()->isAnimationPlaying());
    // 51 values, every even one from 0 to 100, each shown once.
    std::vector<int> expected;
    for (int percent = 0; percent <= 100; percent += 2)
        expected.push_back(percent);
    EXPECT_EQ(shown, expected);

    // Over for good: nothing counts, plays or ends again.
    advance(1.0);
    run->play();
    run->start();
    advance(1.0);
    EXPECT_EQ(label(), "100%");
    EXPECT_FALSE(run->animationView()->isAnimationPlaying());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(shown.size(), expected.size());
}

TEST_F(ScanRunViewTest, AStoppedRunEndsAtOnceAndKeepsTheCountWhereItStood) {
    run->start();
    advance(1.0 + hair);
    run->finish();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(label(), "18%");
    EXPECT_TRUE(run->isHidden());
    advance(6.0);
    EXPECT_EQ(label(), "18%");
    EXPECT_EQ(finishes, 1);
}

TEST_F(ScanRunViewTest, AccessoriesStandUnderThePictureAndTheGroupIsCentred) {
    run->start();
    auto* notice = new NoticeLabel(QStringLiteral("The network could not be scanned."));
    auto* stop = new QPushButton(QStringLiteral("Stop"));
    run->addAccessory(notice);
    run->addAccessory(stop);
    stop->show();
    const QRect picture = run->animationView()->geometry();
    // A hidden line takes no room: the picture and the button are centred together.
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(stop->geometry().top(), picture.bottom() + 1 + 12);
    EXPECT_NEAR(picture.top(), run->height() - stop->geometry().bottom() - 1, 1);
    EXPECT_EQ(stop->width(), run->width() - 32);

    // Shown, the line goes between them and the group moves up to stay centred.
    notice->show();
    const QRect moved = run->animationView()->geometry();
    EXPECT_LT(moved.top(), picture.top());
    EXPECT_EQ(notice->geometry().top(), moved.bottom() + 1 + 12);
    EXPECT_EQ(stop->geometry().top(), notice->geometry().bottom() + 1 + 12);
    EXPECT_NEAR(moved.top(), run->height() - stop->geometry().bottom() - 1, 1);

    // Taken elsewhere by the screen, the line no longer counts here.
    QWidget elsewhere;
    notice->setParent(&elsewhere);
    EXPECT_EQ(run->animationView()->geometry(), picture);
    delete stop;
    run->relayout();
    EXPECT_NEAR(run->animationView()->geometry().center().y(), run->height() / 2, 1);
}

} // namespace
