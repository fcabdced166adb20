// The app as a program of the desktop: Ctrl+Q, the window's place kept between runs, and
// coming forward when started again.
#include "App/DesktopSession.h"
#include "Platform/UI/Window.h"
#include "Support/TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace lumivex;

namespace {

struct DesktopSessionTest : lumivex::testing::VirtualClockTest {
    // One run of the app's window: made, placed as last time, shown.
    struct Run {
        ui::Window window;
        int quits = 0;
        std::unique_ptr<DesktopSession> session;
        explicit Run(Preferences& preferences) {
            session = std::make_unique<DesktopSession>(window, preferences, [this] { ++quits; });
            session->restorePlacement();
            window.makeKeyAndVisible();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
        }
    };
};

TEST_F(DesktopSessionTest, CtrlQQuitsAndTheNextRunOpensWhereThisOneWas) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The least height the window takes, within the offscreen screen (800x600).
    const QRect placed(available.left() + 40, available.top() + 30, 480, ui::Window::minimumHeight);
    {
        Run first(preferences());
        first.window.widget()->setGeometry(placed);
        first.window.widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(first.window.widget()));
        QTest::keyClick(first.window.widget(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(first.quits, 1);
    }
    relaunchPreferences();
    Run second(preferences());
    EXPECT_EQ(second.window.widget()->geometry(), placed);
}

TEST_F(DesktopSessionTest, ASavedPlaceTheScreensNoLongerShowIsBroughtBack) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // Last time on a second monitor, far right; it has been unplugged since.
        Run first(preferences());
        first.window.widget()->setGeometry(available.right() + 2000, available.top() + 10, 400,
                                           ui::Window::minimumHeight);
        first.session->savePlacement();
    }
    relaunchPreferences();
    Run second(preferences());
    EXPECT_TRUE(available.intersects(second.window.widget()->frameGeometry()))
        << second.window.widget()->x() << "," << second.window.widget()->y();
    EXPECT_EQ(second.window.widget()->size(), QSize(400, ui::Window::minimumHeight));
}

TEST_F(DesktopSessionTest, TheFirstWindowFitsTheScreenAndResizesBothWays) {
    // The offscreen screen (800x600) is lower than a phone: the window takes the phone's
    // width and what height the screen has, frame included; a damaged placement is the same.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize fitted(
        ui::Window::defaultWidth,
        std::min(ui::Window::defaultHeight, available.height() - DesktopSession::frameAllowance.height()));
    for (const QString& saved : {QString(), QStringLiteral("not a geometry at all")}) {
        relaunchPreferences();
        if (!saved.isEmpty()) preferences().set(DesktopSession::placementKey, saved);
        Run run(preferences());
        QWidget* widget = run.window.widget();
        EXPECT_EQ(widget->size(), fitted) << saved.toStdString();
        EXPECT_TRUE(available.contains(widget->geometry())) << saved.toStdString();
        for (const QSize size : {QSize(760, 560), QSize(ui::Window::minimumWidth, ui::Window::minimumHeight)}) {
            widget->resize(size);
            EXPECT_EQ(widget->size(), size.expandedTo(widget->minimumSize()));
        }
    }
}

TEST_F(DesktopSessionTest, ASecondStartBringsTheMinimisedWindowForward) {
    Run run(preferences());
    run.window.widget()->showMinimized();
    run.session->bringForward();
    EXPECT_FALSE(run.window.widget()->isMinimized());
    EXPECT_TRUE(run.window.widget()->isVisible());
}

} // namespace
