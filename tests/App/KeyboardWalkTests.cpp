// The app with the keyboard alone, as a person without a pointer uses it: through the
// onboarding with Enter, to every tab with Ctrl+1…5, round each tab with Tab (every stop a
// control that can be seen and is named), to the questions with F1 and the settings with Tab
// and Enter, and out of each with Escape.
#include "AppFixture.h"
#include "Support/Press.h"

#include "App/AppTabBarController.h"
#include "App/MainTab.h"
#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/Onboarding/OnboardingViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>

using namespace lumivex;
using lumivex::testing::AppFixture;

namespace {

struct KeyboardWalkTest : AppFixture {
    QWidget* windowWidget() const { return scene->window->widget(); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == windowWidget() ? focus : windowWidget(), Qt::Key(k), modifiers);
        advance(0.5);
    }
    // Tab round the screen until the focus comes back: every stop is a control a person can
    // see, that can be used, in the layer on top and named for a screen reader. What it
    // passed, by name.
    QStringList walk(QStringList& faults) {
        QStringList names;
        QSet<QWidget*> seen;
        for (int i = 0; i < 80; ++i) {
            key(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus) {
                faults << QStringLiteral("Tab leaves nothing focused");
                break;
            }
            if (seen.contains(focus)) break;
            seen.insert(focus);
            const QString name = !focus->accessibleName().isEmpty()      ? focus->accessibleName()
                                 : qobject_cast<QAbstractButton*>(focus) ? qobject_cast<QAbstractButton*>(focus)->text()
                                                                         : QString();
            names << name;
            const QString what = QStringLiteral("%1 \"%2\"").arg(focus->metaObject()->className(), name);
            if (!focus->isVisible() || !focus->isEnabled()) faults << what + QStringLiteral(" is hidden or disabled");
            if (!scene->window->topLayer()->isAncestorOf(focus))
                faults << what + QStringLiteral(" lies beneath the layer on top");
            if (name.isEmpty()) faults << what + QStringLiteral(" has no name");
            const QRect r(focus->mapTo(windowWidget(), QPoint(0, 0)), focus->size());
            if (!windowWidget()->rect().intersects(r)) faults << what + QStringLiteral(" is outside the window");
        }
        return names;
    }
    ui::ViewController* presented() const {
        auto* tabs = rootAs<AppTabBarController>();
        for (ui::ViewController* c : tabs->viewControllers())
            if (c->presentedViewController()) return c->presentedViewController();
        return tabs->presentedViewController();
    }
};

TEST_F(KeyboardWalkTest, EveryTabAndSheetWithTheKeyboardAlone) {
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    windowWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowWidget(), 2000));

    // Onboarding: the focus starts on Continue; Enter goes through its pages.
    for (int page = 0; page < 3 && !rootAs<AppTabBarController>(); ++page) {
        auto* nav = rootAs<ui::NavigationController>();
        ASSERT_NE(nav, nullptr);
        auto* onboarding = qobject_cast<OnboardingViewController*>(nav->topViewController());
        ASSERT_NE(onboarding, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), onboarding->continueButton()) << "page " << page;
        key(Qt::Key_Return);
        advance(1);
    }
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);

    QStringList faults;
    for (MainTab tab : {MainTab::camera, MainTab::history, MainTab::guide, MainTab::map, MainTab::scan}) {
        key(Qt::Key_1 + int(tab), Qt::ControlModifier);
        ASSERT_EQ(tabs->tabBar()->selectedIndex(), int(tab)) << title(tab).toStdString();
        advance(1);
        const QStringList stops = walk(faults);
        // The tab bar is on the way round every tab.
        for (MainTab each : allMainTabs)
            EXPECT_TRUE(stops.contains(title(each)))
                << title(tab).toStdString() << ": " << stops.join(", ").toStdString();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // F1: the questions and answers, over whatever is shown; Escape closes them.
    key(Qt::Key_F1);
    ASSERT_NE(qobject_cast<FAQViewController*>(presented()), nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(presented(), nullptr);

    // The settings, reached with Tab and opened with Enter; Ctrl+W closes the sheet.
    auto* scanNav = qobject_cast<ui::NavigationController*>(tabs->viewControllers().at(0));
    auto* home = qobject_cast<ScannerViewController*>(scanNav->topViewController());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(lumivex::testing::pressWithKey(home->settingButton(), Qt::Key_Return));
    advance(1);
    ASSERT_NE(presented(), nullptr);
    faults.clear();
    walk(faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(windowWidget()->isVisible()); // the sheet closed, not the window
}

} // namespace
