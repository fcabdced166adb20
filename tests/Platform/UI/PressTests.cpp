// The press the screen tests use: it reaches a control only the way a person could.
#include "Support/Press.h"
#include "Support/TestSupport.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

using lumivex::testing::press;
using lumivex::testing::pressWithKey;

namespace {

// A window with a button that counts its clicks, and what a case does to it first.
struct Scene {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Target"), &window);
    int clicks = 0;
    Scene() {
        window.resize(200, 200);
        button->setGeometry(20, 20, 100, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
};

TEST(PressTest, OnlyAControlAPersonCanSeeAndReachIsPressed) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        bool pressed;
        const char* why; // part of the failure's message
    };
    const Case cases[] = {
        {"shown and uncovered", [](Scene&) {}, true, ""},
        {"hidden", [](Scene& s) { s.button->hide(); }, false, "is hidden"},
        {"in a window that is not shown", [](Scene& s) { s.window.hide(); }, false, "is hidden"},
        {"inside a hidden panel",
         [](Scene& s) {
             auto* panel = new QWidget(&s.window);
             panel->setGeometry(0, 0, 200, 200);
             s.button->setParent(panel);
             s.button->show();
             panel->hide();
         },
         false, "which is hidden"},
        {"under another button",
         [](Scene& s) {
             auto* cover = new QPushButton(QStringLiteral("Cover"), &s.window);
             cover->setGeometry(0, 0, 200, 100);
             cover->show();
         },
         false, "is covered by QPushButton"},
        {"under a sibling that lets the mouse through",
         [](Scene& s) {
             auto* glass = new QWidget(&s.window);
             glass->setGeometry(0, 0, 200, 200);
             glass->setAttribute(Qt::WA_TransparentForMouseEvents);
             glass->show();
         },
         true, ""},
        {"outside the window", [](Scene& s) { s.button->move(300, 20); }, false, "outside its window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        scene.window.show();
        c.arrange(scene);
        const auto result = press(scene.button);
        EXPECT_EQ(bool(result), c.pressed) << result.message();
        EXPECT_EQ(scene.clicks, c.pressed ? 1 : 0);
        EXPECT_NE(std::string(result.message()).find(c.why), std::string::npos) << result.message();
    }
}

TEST(PressTest, AControlFurtherDownAListIsScrolledToFirst) {
    QScrollArea area;
    area.resize(200, 200);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QPushButton* last = nullptr;
    for (int i = 0; i < 20; ++i)
        column->addWidget(last = new QPushButton(QStringLiteral("Row %1").arg(i)));
    area.setWidget(content);
    area.show();
    int clicks = 0;
    QObject::connect(last, &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_TRUE(press(last));
    EXPECT_EQ(clicks, 1);
}

TEST(PressTest, TheKeyboardReachesAControlWithTabAndPressesItWithSpace) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* second = new QPushButton(QStringLiteral("Second"));
    auto* unfocusable = new QPushButton(QStringLiteral("Icon"));
    unfocusable->setFocusPolicy(Qt::NoFocus);
    for (auto* b : {first, second, unfocusable})
        column->addWidget(b);
    window.show();
    int clicks = 0;
    QObject::connect(second, &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_TRUE(pressWithKey(second));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pressWithKey(unfocusable));
}

} // namespace
