// The window's keyboard as a desktop program has it: Enter presses the focused button,
// Escape cancels an alert, goes back or closes the sheet on top, and an alert starts with the
// focus on what cannot hurt.
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace lumivex;
using namespace lumivex::ui;

namespace {

// A screen with one plain button and, when asked, a back button of its own.
class Page : public ViewController {
  public:
    explicit Page(std::function<void()> back = {}) : back_(std::move(back)) {}
    void loadView() override {
        auto* view = new QWidget();
        auto* column = new QVBoxLayout(view);
        button = new QPushButton(QStringLiteral("Go"), view);
        button->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(button);
        if (back_) {
            backButton = new QPushButton(QStringLiteral("Back"), view);
            Window::setEscapeControl(backButton);
            QObject::connect(backButton, &QPushButton::clicked, view, back_);
            column->addWidget(backButton);
        }
        setView(view);
    }
    QPushButton* button = nullptr;
    QPushButton* backButton = nullptr;

  private:
    std::function<void()> back_;
};

struct KeyboardTest : lumivex::testing::VirtualClockTest {
    void show(ViewController* root) {
        window = std::make_unique<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->widget(), 2000));
    }
    void TearDown() override {
        window.reset();
        VirtualClockTest::TearDown();
    }
    static void key(Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), k);
        QCoreApplication::sendPostedEvents();
    }
    std::unique_ptr<Window> window;
};

} // namespace

TEST_F(KeyboardTest, EnterPressesTheFocusedButton) {
    auto* page = new Page();
    show(page);
    int pressed = 0;
    QObject::connect(page->button, &QPushButton::clicked, [&] { ++pressed; });
    page->button->setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_EQ(pressed, 2);
}

TEST_F(KeyboardTest, AlertsStartOnTheSafeButtonAndEscapeCancels) {
    using S = AlertActionStyle;
    struct Case {
        const char* name;
        std::vector<S> styles;
        int focused; // index of the button that has the focus first, and that Escape presses
    };
    const std::vector<Case> cases = {
        {"delete confirmation", {S::destructive, S::cancel}, 1},
        {"cancel first", {S::cancel, S::destructive}, 0},
        {"one OK", {S::defaultStyle}, 0},
        {"settings or not now", {S::defaultStyle, S::cancel}, 1},
        {"two choices, no cancel", {S::destructive, S::defaultStyle}, 1},
    };
    for (const Case& c : cases) {
        auto* page = new Page();
        show(page);
        std::vector<int> ran;
        auto* alert = new AlertController(QStringLiteral("Title"), QStringLiteral("Message"));
        for (std::size_t i = 0; i < c.styles.size(); ++i)
            alert->addAction({QStringLiteral("Action %1").arg(i), c.styles[i], [&ran, i] { ran.push_back(int(i)); }});
        page->present(alert, false);
        QPointer<AlertController> shown = alert;
        ASSERT_EQ(QApplication::focusWidget(), alert->buttons().at(c.focused)) << c.name;
        key(Qt::Key_Escape);
        EXPECT_EQ(ran, std::vector<int>{c.focused}) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull()) << c.name;
    }
}

TEST_F(KeyboardTest, EnterOnTheDestructiveButtonIsTheOnlyWayToIt) {
    auto* page = new Page();
    show(page);
    bool deleted = false;
    auto* alert = new AlertController(QStringLiteral("Delete?"), QString());
    alert->addAction({QStringLiteral("Delete"), AlertActionStyle::destructive, [&] { deleted = true; }});
    alert->addAction({QStringLiteral("Cancel"), AlertActionStyle::cancel, {}});
    page->present(alert, false);
    key(Qt::Key_Return); // on Cancel
    EXPECT_FALSE(deleted);

    alert = new AlertController(QStringLiteral("Delete?"), QString());
    alert->addAction({QStringLiteral("Delete"), AlertActionStyle::destructive, [&] { deleted = true; }});
    alert->addAction({QStringLiteral("Cancel"), AlertActionStyle::cancel, {}});
    page->present(alert, false);
    ASSERT_TRUE(lumivex::testing::pressWithKey(alert->buttons().at(0), Qt::Key_Return));
    EXPECT_TRUE(deleted);
}

TEST_F(KeyboardTest, EscapeGoesBackThenClosesTheSheetThenDoesNothing) {
    auto* first = new Page();
    auto* nav = new NavigationController(first);
    show(nav);
    auto* second = new Page([nav] { nav->popViewController(false); });
    nav->pushViewController(second, false);
    ASSERT_EQ(nav->topViewController(), second);
    key(Qt::Key_Escape);
    EXPECT_EQ(nav->topViewController(), first);

    auto* sheet = new Page();
    first->present(sheet, false);
    ASSERT_EQ(first->presentedViewController(), sheet);
    key(Qt::Key_Escape);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_FALSE(window->pressEscape()); // nothing left to close
    EXPECT_EQ(nav->topViewController(), first);
}
