#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"
#include "Flows/Report/ReportScreenSupport.h"
#include "Platform/Camera/MediaFileSource.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Localization/Catalogue.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QLabel>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

// A machine without any camera, as the Qt camera source reports it.
class CameraLessSource final : public TorchlessCaptureSource {
  public:
    void start() override {
        running_ = true;
        reportProblem(CaptureProblem::noCamera);
    }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }

  private:
    bool running_ = false;
};

struct CameraScreenTest : lumivex::testing::VirtualClockTest {
    void show(TestPatternSource::Options options = {}) {
        auto pattern = std::make_unique<TestPatternSource>(options);
        source = pattern.get();
        showWith(std::move(pattern));
    }
    void showWith(std::unique_ptr<CaptureSource> capture) {
        screen =
            new CameraViewController(std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                     std::move(capture), *clock, AlertManager::shared());
        if (saveDialog)
            screen->setReporting(saveDialog, [] { return std::optional(GeoLocation{52.52, 13.405, 30.0}); });
        nav = new NavigationController(screen);
        window = std::make_unique<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        Catalogue::setLanguage(QString());
        VirtualClockTest::TearDown();
    }
    AlertController* cameraAlert() const { return qobject_cast<AlertController*>(screen->presentedViewController()); }
    // Leaves the screen for another one of its stack and comes back.
    void comeBack() {
        nav->pushViewController(new ViewController(), false);
        nav->popViewController(false);
    }

    std::unique_ptr<Window> window;
    NavigationController* nav = nullptr;
    CameraViewController* screen = nullptr;
    TestPatternSource* source = nullptr;
    std::shared_ptr<RecordingSaveFileDialog> saveDialog;
};

int expectedGrey(const QColor& c) {
    return MonochromeFilter::toneCurve()[std::size_t(MonochromeFilter::luma(c.red(), c.green(), c.blue()))];
}

} // namespace

TEST_F(CameraScreenTest, CameraFramesReachThePictureInCurvedGrey) {
    show();
    EXPECT_FALSE(screen->filteredImage()->hasImage());
    EXPECT_EQ(nav->topViewController()->title(), "Camera");
    EXPECT_EQ(screen->descriptionLabel()->text(),
              "Hidden cameras may have infrared\nbacklight and it usually looks like red dots");

    advance(0.5);
    EXPECT_GE(screen->framesShown(), 10u);
    const QImage picture = screen->filteredImage()->image();
    ASSERT_EQ(picture.size(), QSize(1280, 720));
    ASSERT_EQ(picture.format(), QImage::Format_Grayscale8);
    for (int bar = 0; bar < 8; ++bar) {
        const int x = bar * 160 + 80;
        const QColor in = TestPatternSource::colorAt(x, 100, picture.size());
        EXPECT_NEAR(picture.constScanLine(100)[x], expectedGrey(in), 3) << in.name().toStdString();
    }
    // The tint lies over the picture, never in it.
    EXPECT_EQ(screen->filterView()->geometry(), screen->filteredImage()->geometry());
    EXPECT_EQ(screen->filterView()->backgroundColor(), QColor(255, 0, 0, 102));
}

TEST_F(CameraScreenTest, ColourButtonsFollowTheirRules) {
    struct Case {
        const char* taps;     // r g b k
        const char* selected; // which buttons end selected
        QColor tint;
    };
    const Case cases[] = {
        {"", "r", QColor(255, 0, 0, 102)},   {"gg", "", QColor(0, 255, 0, 102)},   {"rr", "r", QColor(255, 0, 0, 102)},
        {"g", "g", QColor(0, 255, 0, 102)},  {"bk", "k", QColor(0, 0, 0, 204)},    {"kk", "", QColor(0, 0, 0, 204)},
        {"gr", "r", QColor(255, 0, 0, 102)}, {"bgb", "b", QColor(0, 0, 255, 102)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("taps: ") + c.taps);
        show();
        CameraButtons* buttons[] = {screen->redButton(), screen->greenButton(), screen->blueButton(),
                                    screen->blackButton()};
        const QString keys = QStringLiteral("rgbk");
        for (const char* t = c.taps; *t; ++t)
            ASSERT_TRUE(press(buttons[keys.indexOf(QLatin1Char(*t))]));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buttons[i]->isSelected(), QString::fromLatin1(c.selected).contains(keys[i])) << "button " << i;
        EXPECT_EQ(screen->filterView()->backgroundColor(), c.tint);
        window.reset();
    }
}

TEST_F(CameraScreenTest, TorchButtonSwitchesTheTorchWhereThereIsOne) {
    struct Case {
        const char* name;
        bool torch, lockFails;
        TorchMode before, after;
        bool complains;
    };
    const Case cases[] = {
        {"no torch", false, false, TorchMode::off, TorchMode::off, false},
        {"off to on", true, false, TorchMode::off, TorchMode::on, false},
        {"on to off", true, false, TorchMode::on, TorchMode::off, false},
        {"automatic to on", true, false, TorchMode::automatic, TorchMode::on, false},
        {"cannot configure", true, true, TorchMode::off, TorchMode::off, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternSource::Options options;
        options.torch = c.torch;
        options.torchLockFails = c.lockFails;
        show(options);
        advance(0.1); // the camera starts on a later turn of the main loop
        source->forceTorchMode(c.before);
        console->clear();
        EXPECT_FALSE(screen->flashButton()->isSelected());
        if (!c.torch) {
            // Nothing to switch: the button cannot be pressed and says why.
            EXPECT_FALSE(screen->flashButton()->isEnabled());
            EXPECT_EQ(screen->flashButton()->accessibleDescription(), "This camera has no light");
            press(screen->flashButton());
            EXPECT_FALSE(screen->flashButton()->isSelected());
            EXPECT_EQ(source->torchMode(), c.after);
            window.reset();
            continue;
        }
        ASSERT_TRUE(press(screen->flashButton()));
        EXPECT_TRUE(screen->flashButton()->isSelected());
        EXPECT_EQ(source->torchMode(), c.after);
        EXPECT_EQ(console->contains("Torch could not be used"), c.complains);
        window.reset();
    }
    // Two taps on a working torch bring it back off, and the device is left unlocked.
    TestPatternSource::Options options;
    options.torch = true;
    show(options);
    ASSERT_TRUE(press(screen->flashButton()));
    ASSERT_TRUE(press(screen->flashButton()));
    EXPECT_FALSE(screen->flashButton()->isSelected());
    EXPECT_EQ(source->torchMode(), TorchMode::off);
    EXPECT_TRUE(source->lockForConfiguration());
}

TEST_F(CameraScreenTest, DeniedCameraAlertComesTenSecondsAfterTheFirstAppearanceThenAtOnce) {
    TestPatternSource::Options options;
    options.authorization = CameraAuthorizationStatus::denied;
    options.size = QSize(64, 36);
    show(options);
    advance(9.9);
    EXPECT_EQ(cameraAlert(), nullptr);
    EXPECT_EQ(screen->framesShown(), 0u);
    advance(0.2);
    ASSERT_NE(cameraAlert(), nullptr);
    EXPECT_EQ(cameraAlert()->alertTitle(), "Camera Permission");

    screen->dismiss(false);
    clock->runPending();
    ASSERT_EQ(cameraAlert(), nullptr);
    comeBack();
    clock->runPending();
    ASSERT_NE(cameraAlert(), nullptr);
}

TEST_F(CameraScreenTest, AllowedCameraShowsNoAlert) {
    TestPatternSource::Options options;
    options.size = QSize(64, 36);
    show(options);
    advance(11);
    comeBack();
    advance(1);
    EXPECT_EQ(cameraAlert(), nullptr);
}

// The switch works for a screen reader as for a finger: its toggle action turns marking on,
// and the blinking dot of the test pattern gets a ring where it is in the view.
TEST_F(CameraScreenTest, GlintMarkingIsOffAtFirstAndRingsTheBlinkingDotWhenSwitchedOn) {
    show();
    GlintMarkingButton* button = screen->glintButton();
    EXPECT_TRUE(button->isVisibleTo(window->widget())) << "in the navigation bar";
    EXPECT_EQ(button->accessibleName(), "Mark glints");
    advance(1.0);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(screen->glintMarksView()->isVisible());
    EXPECT_TRUE(screen->glintMarksView()->glints().empty());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checkable);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(accessible->state().checked);
    advance(1.0);
    GlintMarksView* marks = screen->glintMarksView();
    ASSERT_TRUE(marks->isVisible());
    EXPECT_EQ(marks->geometry(), screen->filteredImage()->geometry());
    const auto rings = marks->ringRects();
    ASSERT_EQ(rings.size(), 1u);
    const QSize picture(1280, 720);
    const QPointF dot = TestPatternSource::blinkingDotCentre(picture);
    const QPointF dotInView(dot.x() * marks->width() / picture.width(), dot.y() * marks->height() / picture.height());
    EXPECT_LT(QLineF(rings[0].center(), dotInView).length(), 1.5);
    // Drawn over the tint: the ring's colour is on the screen beside the dot.
    const QImage shot = window->widget()->grab().toImage();
    const QPoint onRing = marks->mapTo(window->widget(), QPointF(rings[0].center().x(), rings[0].top()).toPoint());
    const QColor seen = shot.pixelColor(onRing * shot.devicePixelRatio());
    EXPECT_GT(seen.red(), 200);
    EXPECT_GT(seen.green(), 160);
    EXPECT_LT(seen.blue(), 90);

    ASSERT_TRUE(press(button)); // and off again with a tap
    EXPECT_FALSE(button->isChecked());
    advance(1.0);
    EXPECT_FALSE(marks->isVisible());
    EXPECT_TRUE(marks->glints().empty());
}

TEST_F(CameraScreenTest, GlintSwitchIsNamedInTheUsersLanguage) {
    Catalogue::setLanguage(QStringLiteral("de"));
    show();
    EXPECT_EQ(screen->glintButton()->accessibleName(), "Lichtreflexe markieren");
}

// Without a picture the picture area says why, in a line that fits; a picture removes it.
TEST_F(CameraScreenTest, PictureSaysWhyThereIsNothingToShow) {
    struct Case {
        const char* name;
        const char* language;
        std::function<std::unique_ptr<CaptureSource>(const QString& folder)> make;
        const char* line; // nullptr: no line
    };
    const Case cases[] = {
        {"no camera", "", [](const QString&) { return std::make_unique<CameraLessSource>(); },
         "This computer has no camera connected"},
        {"no camera, German", "de", [](const QString&) { return std::make_unique<CameraLessSource>(); },
         "An diesen Computer ist keine Kamera angeschlossen"},
        {"missing file", "",
         [](const QString& folder) { return std::make_unique<MediaFileSource>(folder + "/missing.mp4"); },
         "The camera file cannot be read"},
        {"a folder, not a file, German", "de",
         [](const QString& folder) { return std::make_unique<MediaFileSource>(folder); },
         "Die Kameradatei kann nicht gelesen werden"},
        {"test pattern", "",
         [](const QString&) { return std::make_unique<TestPatternSource>(TestPatternSource::Options{}); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue::setLanguage(QString::fromLatin1(c.language));
        showWith(c.make(tempDir->path()));
        advance(1.0);
        QLabel* line = screen->pictureMessageLabel();
        if (!c.line) {
            EXPECT_FALSE(line->isVisible());
            EXPECT_GT(screen->framesShown(), 0u);
        } else {
            ASSERT_TRUE(line->isVisible());
            EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
            EXPECT_TRUE(screen->filteredImage()->geometry().contains(line->geometry()));
            EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "the whole text fits";
            EXPECT_EQ(screen->framesShown(), 0u);
        }
        window.reset();
    }
}

TEST_F(CameraScreenTest, SnapshotsKeepThePictureWithItsRingsAndGoIntoTheReport) {
    saveDialog = std::make_shared<RecordingSaveFileDialog>();
    show();
    ReportBar* bar = screen->reportBar();
    ASSERT_NE(bar, nullptr);
    // Between the picture and the colour buttons, overlapping neither.
    EXPECT_FALSE(bar->geometry().intersects(screen->filteredImage()->geometry()));
    EXPECT_FALSE(bar->geometry().intersects(screen->buttonStackView()->geometry()));

    // Before any frame there is nothing to keep, and the bar says so.
    ASSERT_TRUE(press(bar->snapshotButton()));
    EXPECT_EQ(bar->statusLabel()->text(), "There is no picture to keep yet. Point the camera and try again.");

    // With the rings on, a snapshot keeps the ringed dot; a second one without rings none.
    ASSERT_TRUE(press(screen->glintButton()));
    advance(1.0);
    ASSERT_EQ(screen->glintMarksView()->glints().size(), 1u);
    ASSERT_TRUE(press(bar->snapshotButton()));
    ASSERT_TRUE(press(screen->glintButton()));
    advance(0.2);
    ASSERT_TRUE(press(bar->snapshotButton()));
    EXPECT_EQ(bar->statusLabel()->text(), "Snapshots: 2");
    ASSERT_EQ(screen->snapshots().size(), 2u);
    EXPECT_EQ(screen->snapshots()[0].glints, 1);
    EXPECT_EQ(screen->snapshots()[1].glints, 0);
    // The ring is in the kept picture, in its colour, around the dot.
    const QImage kept = screen->snapshots()[0].picture;
    ASSERT_EQ(kept.size(), QSize(1280, 720));
    const QPointF dot = TestPatternSource::blinkingDotCentre(kept.size());
    bool ringSeen = false;
    for (int dx = 10; dx < 60 && !ringSeen; ++dx) {
        const QColor c = kept.pixelColor(QPoint(int(dot.x()) + dx, int(dot.y())));
        ringSeen = c.red() > 200 && c.green() > 160 && c.blue() < 90;
    }
    EXPECT_TRUE(ringSeen);

    saveDialog->answer = tempDir->filePath(QStringLiteral("camera.pdf"));
    ASSERT_TRUE(press(bar->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return bar->statusLabel()->text().startsWith("Report saved"); }, 30000))
        << bar->statusLabel()->text().toStdString();
    EXPECT_TRUE(saveDialog->requests.at(0).suggestedName.startsWith("lumivex-report-camera-"));
    const QJsonObject json = lumivex::testing::readReportJson(tempDir->filePath(QStringLiteral("camera.json")));
    const QJsonObject scan = json.value("scans").toArray().at(0).toObject();
    EXPECT_EQ(scan.value("kind").toString(), "camera");
    EXPECT_DOUBLE_EQ(scan.value("recorded").toObject().value("position").toObject().value("latitude").toDouble(),
                     52.52);
    const QJsonArray snapshots = scan.value("snapshots").toArray();
    ASSERT_EQ(snapshots.size(), 2);
    EXPECT_EQ(snapshots[0].toObject().value("glints").toInt(), 1);
    const QImage decoded =
        QImage::fromData(QByteArray::fromBase64(snapshots[0].toObject().value("png").toString().toLatin1()), "PNG");
    EXPECT_EQ(decoded.size(), QSize(1280, 720));
    EXPECT_EQ(json.value("summary").toObject().value("text").toString(),
              "2 snapshots of the camera picture: 1 glint marked.");
}

TEST_F(CameraScreenTest, SaveReportWithoutSnapshotsKeepsThePictureShownNow) {
    saveDialog = std::make_shared<RecordingSaveFileDialog>();
    saveDialog->answer = tempDir->filePath(QStringLiteral("now.pdf"));
    show();
    advance(0.5);
    ASSERT_TRUE(press(screen->reportBar()->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return !screen->reportSaver()->isSaving(); }, 30000));
    EXPECT_EQ(screen->snapshots().size(), 1u);
    EXPECT_EQ(lumivex::testing::readReportJson(tempDir->filePath(QStringLiteral("now.json")))
                  .value("scans")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("snapshots")
                  .toArray()
                  .size(),
              1);
}

TEST(GlintMarks, RingsAtThePicturesEdgeAreDrawnWhole) {
    GlintMarksView marks;
    marks.resize(200, 100);
    const struct {
        const char* where;
        QPointF centre;
    } cases[] = {
        {"top left corner", {0, 0}}, {"right edge", {400, 100}}, {"bottom edge", {200, 199}}, {"middle", {200, 100}}};
    for (const auto& c : cases) {
        marks.setGlints({{c.centre, 10}}, QSize(400, 200));
        const auto rings = marks.ringRects();
        ASSERT_EQ(rings.size(), 1u) << c.where;
        // The ring and the dark edge around it lie inside the view.
        EXPECT_TRUE(QRectF(marks.rect()).contains(rings[0].adjusted(-2.5, -2.5, 2.5, 2.5))) << c.where;
    }
    // One in the middle stays on its glint.
    EXPECT_EQ(marks.ringRects()[0].center(), QPointF(100, 50));
}

TEST_F(CameraScreenTest, CameraRunsOnlyWhileTheScreenIsShown) {
    // Built but never shown, as every tab is at start: the camera stays closed.
    {
        auto pattern = std::make_unique<TestPatternSource>(TestPatternSource::Options{});
        TestPatternSource* unseen = pattern.get();
        CameraViewController built(std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                   std::move(pattern), *clock, AlertManager::shared());
        ASSERT_NE(built.view(), nullptr);
        advance(0.5);
        EXPECT_FALSE(unseen->isRunning());
        EXPECT_EQ(built.framesShown(), 0u);
    }
    show();
    advance(0.2);
    EXPECT_TRUE(source->isRunning());
    EXPECT_TRUE(screen->filteredImage()->hasImage());
    // Left for another screen: the camera closes and its last picture is let go.
    nav->pushViewController(new ViewController(), false);
    EXPECT_FALSE(source->isRunning());
    EXPECT_FALSE(screen->filteredImage()->hasImage());
    const auto shown = screen->framesShown();
    advance(0.5);
    EXPECT_EQ(screen->framesShown(), shown);
    // And opens again on the way back.
    nav->popViewController(false);
    advance(0.2);
    EXPECT_TRUE(source->isRunning());
    EXPECT_GT(screen->framesShown(), shown);
}
