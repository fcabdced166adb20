#include "App/Router.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

using RouterTest = lumivex::testing::VirtualClockTest;

TEST_F(RouterTest, PushedScreensGetABlankBackTitle) {
    Window window;
    auto* nav = new NavigationController();
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    Router router(nav);
    auto* first = new ViewController();
    first->setTitle("First");
    router.push(first, true);
    auto* second = new ViewController();
    router.push(second, false);
    ASSERT_EQ(nav->viewControllers().size(), 2);
    ASSERT_TRUE(first->navigationItem().backBarButtonItem && second->navigationItem().backBarButtonItem);
    EXPECT_EQ(first->navigationItem().backBarButtonItem->title, " ");
    EXPECT_EQ(second->navigationItem().backBarButtonItem->title, " ");
    auto* back = qobject_cast<QAbstractButton*>(nav->navigationBar()->backButton());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->text().trimmed().isEmpty());
    ASSERT_TRUE(press(back));
    EXPECT_EQ(nav->topViewController(), first);
}

TEST_F(RouterTest, NavigationControllersAndMissingStacksAreNotPushed) {
    auto* nav = new NavigationController();
    Router router(nav);
    QPointer<NavigationController> nested = new NavigationController();
    router.push(nested, true);
    EXPECT_TRUE(nav->viewControllers().isEmpty());

    Router nowhere(nullptr);
    QPointer<ViewController> screen = new ViewController();
    nowhere.push(screen, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "an unshown screen nobody owns is freed";
    EXPECT_TRUE(nested.isNull());
    delete nav;
}
