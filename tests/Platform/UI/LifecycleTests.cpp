#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPushButton>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {
QStringList journal;

class Screen : public ViewController {
  public:
    explicit Screen(QString name) : name_(std::move(name)) { setTitle(name_); }
    ~Screen() override { journal << name_ + ".freed"; }
    void viewDidLoad() override { journal << name_ + ".load"; }
    void viewWillAppear(bool) override { journal << name_ + ".willAppear"; }
    void viewDidAppear(bool) override { journal << name_ + ".didAppear"; }
    void viewWillDisappear(bool) override { journal << name_ + ".willDisappear"; }
    void viewDidDisappear(bool) override { journal << name_ + ".didDisappear"; }

  private:
    QString name_;
};

struct LifecycleTest : lumivex::testing::VirtualClockTest {
    void SetUp() override {
        VirtualClockTest::SetUp();
        journal.clear();
    }
    QStringList take() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto j = journal;
        journal.clear();
        return j;
    }
    Window window;
};
} // namespace

TEST_F(LifecycleTest, PushPopLoadsOnceAndOrdersAppearance) {
    auto* nav = new NavigationController(new Screen("A"));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    EXPECT_EQ(take(), (QStringList{"A.load", "A.willAppear", "A.didAppear"}));

    nav->topViewController()->navigationItem().backBarButtonItem = BarButtonItem::withTitle(" ");
    nav->pushViewController(new Screen("B"), true);
    EXPECT_EQ(take(), (QStringList{"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
    EXPECT_EQ(nav->navigationBar()->titleText(), "B");

    nav->popViewController(false);
    EXPECT_EQ(take(), (QStringList{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear", "B.freed"}));
}

TEST_F(LifecycleTest, APoppedScreenLivesAsLongAsItsHolderKeepsIt) {
    auto* nav = new NavigationController(new Screen("A"));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    nav->pushViewController(new Screen("B"), false);
    take();

    auto popped = nav->popViewController(false);
    ASSERT_NE(popped, nullptr);
    take();
    EXPECT_EQ(popped->title(), "B"); // still usable after the main loop has turned
    // Not even the stack's end takes it along while it is held.
    window.setRootViewController(new Screen("C"));
    take();
    EXPECT_EQ(popped->title(), "B");
    popped.reset();
    EXPECT_TRUE(take().contains("B.freed"));
}

TEST_F(LifecycleTest, TabSwitchAndModalPresentation) {
    auto* tabs = new TabBarController();
    tabs->setViewControllers({new Screen("T0"), new Screen("T1")}, false);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    EXPECT_EQ(take(), (QStringList{"T0.load", "T1.load", "T0.willAppear", "T0.didAppear"}));

    tabs->setSelectedIndex(1);
    EXPECT_EQ(take(), (QStringList{"T0.willDisappear", "T1.willAppear", "T0.didDisappear", "T1.didAppear"}));

    auto* presenter = tabs->selectedViewController();
    auto* modal = new Screen("M");
    modal->modalPresentationStyle = ModalPresentationStyle::fullScreen;
    presenter->present(modal, true);
    EXPECT_EQ(take(), (QStringList{"M.load", "M.willAppear", "T1.willDisappear", "M.didAppear", "T1.didDisappear"}));
    presenter->dismiss(true);
    EXPECT_EQ(take(), (QStringList{"M.willDisappear", "T1.willAppear", "M.didDisappear", "T1.didAppear", "M.freed"}));
}

TEST_F(LifecycleTest, AlertButtonClosesThenRunsItsHandler) {
    auto* screen = new Screen("S");
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* alert = new AlertController("Title", "Message");
    bool handled = false;
    alert->addAction(
        {"Cancel", AlertActionStyle::cancel, [&] { handled = screen->presentedViewController() == nullptr; }});
    screen->present(alert, true);
    ASSERT_EQ(alert->buttons().size(), 1);
    ASSERT_TRUE(press(alert->buttons()[0]));
    EXPECT_TRUE(handled);
}

TEST_F(LifecycleTest, ReplacedRootIsFreedUnlessOwnedElsewhere) {
    QObject owner;
    auto* kept = new Screen("Kept");
    kept->setParent(&owner);
    window.setRootViewController(new Screen("Start"));
    window.makeKeyAndVisible();
    window.setRootViewController(kept);
    window.setRootViewController(new Screen("Next"));
    const auto events = take();
    EXPECT_TRUE(events.contains("Start.freed"));
    EXPECT_FALSE(events.contains("Kept.freed"));
}

TEST_F(LifecycleTest, WhatLiesBeneathAModalScreenIsOutOfReach) {
    auto* screen = new Screen("S");
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* under = new QPushButton("Under", screen->view());
    under->show();
    const auto pressable = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return w->isVisible() && !a->state().invisible && !a->state().disabled &&
               a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    };
    EXPECT_TRUE(pressable(under));

    // A sheet covers the screen: hidden; an alert over the sheet lets it show through, disabled.
    auto* sheet = new Screen("Sheet");
    screen->present(sheet, false);
    auto* onSheet = new QPushButton("On sheet", sheet->view());
    onSheet->show();
    EXPECT_FALSE(pressable(under));
    EXPECT_TRUE(pressable(onSheet));
    auto* alert = new AlertController("Title", "Message");
    alert->addAction({"OK", AlertActionStyle::cancel, {}});
    sheet->present(alert, false);
    EXPECT_TRUE(onSheet->isVisible());
    EXPECT_FALSE(pressable(onSheet));
    EXPECT_FALSE(pressable(under));
    EXPECT_TRUE(pressable(alert->buttons()[0]));

    ASSERT_TRUE(press(alert->buttons()[0]));
    EXPECT_TRUE(pressable(onSheet));
    EXPECT_FALSE(pressable(under));
    screen->dismiss(false);
    EXPECT_TRUE(pressable(under));
}
