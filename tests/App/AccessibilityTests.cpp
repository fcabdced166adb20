#include "AppFixture.h"

#include "Flows/Camera/CameraColor.h"
#include "Flows/Camera/Views/CameraButtons.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace lumivex;
using lumivex::testing::AppFixture;

namespace {

// What a control did, in order: its signals and what its owner did in answer.
using Trace = QStringList;

// One control on a host widget, with an owner that reacts as its screen does.
struct Made {
    std::unique_ptr<QWidget> host;
    QAbstractButton* button = nullptr;
};

void record(QAbstractButton* button, Trace& trace) {
    QObject::connect(button, &QAbstractButton::pressed, [&trace] { trace << "pressed"; });
    QObject::connect(button, &QAbstractButton::released, [&trace] { trace << "released"; });
    QObject::connect(button, &QAbstractButton::toggled,
                     [&trace](bool on) { trace << QStringLiteral("toggled %1").arg(on); });
    QObject::connect(button, &QAbstractButton::clicked, [&trace, button](bool) {
        trace << QStringLiteral("clicked, checked %1").arg(button->isChecked());
    });
}

// An owner that flips the selection on every tap, as the torch and favourite buttons' screens do.
template <typename T> void ownerToggles(T* button) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { button->setSelected(!button->isSelected()); });
}

struct ControlCase {
    QString name;
    std::function<Made(Trace&)> make;
    QAccessible::Role role;
    QString accessibleName;
};

Made onHost(QAbstractButton* button, QWidget* host = nullptr) {
    Made made;
    made.host.reset(host ? host : new QWidget);
    if (!button->parentWidget()) button->setParent(made.host.get());
    made.button = button;
    made.host->resize(390, 120);
    made.host->show();
    return made;
}

QList<ControlCase> controlCases() {
    QList<ControlCase> cases;
    const struct {
        ButtonKind kind;
        const char* name;
        bool toggles;
    } kinds[] = {{ButtonKind::back, "Back", false},
                 {ButtonKind::favorite, "Favorite", true},
                 {ButtonKind::settings, "Settings", false},
                 {ButtonKind::flash, "Flashlight", true},
                 {ButtonKind::scanMode, "Bluetooth mode", true},
                 {ButtonKind::sound, "Sound", true},
                 {ButtonKind::faq, "FAQ", false}};
    for (const auto& k : kinds) {
        cases.append({QStringLiteral("Buttons %1").arg(k.name),
                      [kind = k.kind, toggles = k.toggles](Trace& trace) {
                          auto* button = new Buttons(kind);
                          record(button, trace);
                          if (toggles) ownerToggles(button);
                          return onHost(button);
                      },
                      k.toggles ? QAccessible::CheckBox : QAccessible::Button, QString::fromLatin1(k.name)});
    }
    cases.append({"BaseButton",
                  [](Trace& trace) {
                      auto* button = new BaseButton(QStringLiteral("Scan"));
                      record(button, trace);
                      return onHost(button);
                  },
                  QAccessible::Button, "Scan"});
    cases.append({"CameraButtons",
                  [](Trace& trace) {
                      const auto style = cameraColorStyle(CameraColor::green);
                      auto* button = new CameraButtons(style.normalImage, style.selectedImage);
                      button->setAccessibleName(style.accessibleName);
                      record(button, trace);
                      ownerToggles(button);
                      return onHost(button);
                  },
                  QAccessible::CheckBox, "Green"});
    cases.append({"plain push button",
                  [](Trace& trace) {
                      auto* button = new QPushButton(QStringLiteral("&Done"));
                      record(button, trace);
                      return onHost(button);
                  },
                  QAccessible::Button, "Done"});
    cases.append({"tab bar item",
                  [](Trace& trace) {
                      auto* bar = new ui::TabBar;
                      bar->setItems({{"Scan", {}, {}, true}, {"Camera", {}, {}, true}});
                      bar->onSelect = [bar, &trace](int index) {
                          trace << QStringLiteral("select %1").arg(index);
                          bar->setSelectedIndex(index);
                      };
                      record(bar->button(1), trace);
                      return onHost(bar->button(1), bar);
                  },
                  QAccessible::PageTab, "Camera"});
    cases.append({"navigation bar back button",
                  [](Trace& trace) {
                      auto* bar = new ui::NavigationBar;
                      ui::NavigationBar::Content content;
                      content.backTitle = QStringLiteral("Scan");
                      bar->setContent(content, [&trace] { trace << "back"; });
                      auto* button = qobject_cast<QAbstractButton*>(bar->backButton());
                      record(button, trace);
                      return onHost(button, bar);
                  },
                  QAccessible::Button, "Back"});
    return cases;
}

QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Every showing node below root whose role and name match, in tree order.
QList<QAccessibleInterface*> findAll(QAccessibleInterface* root, QAccessible::Role role, const QString& name = {}) {
    QList<QAccessibleInterface*> found;
    if (!root || root->state().invisible) return found;
    if (root->role() == role && (name.isEmpty() || root->text(QAccessible::Name) == name)) found << root;
    for (int i = 0; i < root->childCount(); ++i)
        found += findAll(root->child(i), role, name);
    return found;
}

// The last button of that name in tree order: the one on the screen presented last.
QAccessibleInterface* topmost(QAccessibleInterface* root, const QString& name) {
    const auto found = findAll(root, QAccessible::Button, name);
    return found.isEmpty() ? nullptr : found.last();
}

void press(QAccessibleInterface* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << control->text(QAccessible::Name).toStdString();
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibilityTest : public AppFixture {
  protected:
    void TearDown() override {
        Catalogue::setLanguage(QString());
        AppFixture::TearDown();
    }
    // A later launch, straight to the tabs; the root of what assistive technology sees.
    QAccessibleInterface* launchToTabs() {
        preferences().set("onboarding", true);
        launch();
        return waitForStartToFinish() && rootAs<AppTabBarController>() ? accessible(scene->window->widget()) : nullptr;
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryActionOfEveryControlDoesWhatAClickDoes) {
    for (const auto& control : controlCases()) {
        SCOPED_TRACE(control.name.toStdString());
        Trace clicked;
        Made byMouse = control.make(clicked);
        QTest::mouseClick(byMouse.button, Qt::LeftButton);
        ASSERT_FALSE(clicked.isEmpty());

        Made probe = control.make(clicked);
        auto* interface = accessible(probe.button);
        EXPECT_EQ(interface->role(), control.role);
        EXPECT_EQ(interface->text(QAccessible::Name), control.accessibleName);
        const QStringList actions = interface->actionInterface()->actionNames();
        EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
        const bool toggles = control.role == QAccessible::CheckBox;
        EXPECT_EQ(actions.contains(QAccessibleActionInterface::toggleAction()), toggles);
        EXPECT_EQ(interface->state().checkable, toggles);

        for (const QString& action :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
            if (!actions.contains(action)) continue;
            Trace viaAccessibility;
            Made made = control.make(viaAccessibility);
            auto* target = accessible(made.button);
            const bool checkedBefore = target->state().checked;
            target->actionInterface()->doAction(action);
            EXPECT_EQ(viaAccessibility, clicked) << action.toStdString();
            // The screen's own answer (selecting the control) is what assistive technology reads.
            if (toggles) {
                EXPECT_NE(target->state().checked, checkedBefore) << action.toStdString();
            }
            if (control.role == QAccessible::PageTab) {
                EXPECT_TRUE(target->state().selected);
            }
        }
    }
}

TEST_F(AccessibilityTest, IconButtonsAreNamedInTheUsersLanguage) {
    Catalogue::setLanguage(QStringLiteral("de"));
    const struct {
        ButtonKind kind;
        const char* german;
    } kinds[] = {{ButtonKind::back, "Zurück"},
                 {ButtonKind::favorite, "Favorit"},
                 {ButtonKind::settings, "Einstellungen"},
                 {ButtonKind::flash, "Taschenlampe"},
                 {ButtonKind::scanMode, "Bluetooth-Modus"},
                 {ButtonKind::sound, "Ton"},
                 {ButtonKind::faq, "Häufige Fragen"}};
    for (const auto& k : kinds) {
        Buttons button(k.kind);
        EXPECT_EQ(accessible(&button)->text(QAccessible::Name), QString::fromUtf8(k.german));
    }
    const QStringList colours{"Rot", "Grün", "Blau", "Schwarz"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cameraColorStyle(allCameraColors[std::size_t(i)]).accessibleName, colours[i]);
    EXPECT_EQ(L10n::accessibilityDelete(), QStringLiteral("Löschen"));
    EXPECT_EQ(L10n::accessibilityClose(), QStringLiteral("Schließen"));

    // The app's own screens: the camera's torch and colours, and a back button.
    auto* root = launchToTabs();
    ASSERT_NE(root, nullptr);
    auto tabs = findAll(root, QAccessible::PageTab);
    ASSERT_EQ(tabs.size(), 5);
    EXPECT_EQ(tabs[1]->text(QAccessible::Name), QStringLiteral("Kamera"));
    press(tabs[1]);
    advance(0.5);
    EXPECT_EQ(findAll(root, QAccessible::CheckBox, QStringLiteral("Taschenlampe")).size(), 1);
    for (const auto& colour : colours)
        EXPECT_EQ(findAll(root, QAccessible::CheckBox, colour).size(), 1) << colour.toStdString();
    auto* camera = qobject_cast<ui::NavigationController*>(rootAs<AppTabBarController>()->selectedViewController());
    ASSERT_NE(camera, nullptr);
    camera->pushViewController(new ui::ViewController, false);
    advance(0.5);
    EXPECT_EQ(findAll(root, QAccessible::Button, QStringLiteral("Zurück")).size(), 1);
}

TEST_F(AccessibilityTest, AScreenReaderWalksEveryTabAndBack) {
    auto* root = launchToTabs();
    ASSERT_NE(root, nullptr);
    auto* tabBar = rootAs<AppTabBarController>();
    const auto tabs = findAll(root, QAccessible::PageTab);
    QStringList names;
    for (auto* tab : tabs)
        names << tab->text(QAccessible::Name);
    ASSERT_EQ(names, (QStringList{"Scan", "Camera", "History", "Guide", "Map"}));

    auto walkTo = [&](int index) {
        SCOPED_TRACE(names[index].toStdString());
        press(tabs[index]);
        advance(0.5);
        EXPECT_EQ(tabBar->selectedIndex(), index);
        EXPECT_TRUE(tabBar->selectedViewController()->view()->isVisible());
        for (int i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(tabs[i]->state().selected, i == index) << i;
    };
    // The scanner home screen: the mode switch reports its state; settings open and close.
    auto mode = findAll(root, QAccessible::CheckBox, "Bluetooth mode");
    ASSERT_EQ(mode.size(), 1);
    EXPECT_FALSE(mode[0]->state().checked);
    press(mode[0]);
    EXPECT_TRUE(mode[0]->state().checked);
    ASSERT_TRUE(findAll(root, QAccessible::Button, "Done").isEmpty());
    press(findAll(root, QAccessible::Button, "Settings").value(0));
    advance(1.0);
    auto done = findAll(root, QAccessible::Button, "Done");
    ASSERT_EQ(done.size(), 1);
    press(done[0]);
    advance(1.0);
    EXPECT_TRUE(findAll(root, QAccessible::Button, "Done").isEmpty());

    for (int i = 1; i < tabs.size(); ++i) {
        walkTo(i);
        if (names[i] != "Camera") continue;
        // The camera's controls answer the same way: a colour takes over. The test pattern has
        // no light, which the torch says instead of pretending to switch one.
        auto torch = findAll(root, QAccessible::CheckBox, "Flashlight");
        ASSERT_EQ(torch.size(), 1);
        EXPECT_FALSE(torch[0]->state().checked);
        EXPECT_TRUE(torch[0]->state().disabled);
        EXPECT_EQ(torch[0]->text(QAccessible::Description), "This camera has no light");
        auto red = findAll(root, QAccessible::CheckBox, "Red");
        auto blue = findAll(root, QAccessible::CheckBox, "Blue");
        ASSERT_EQ(red.size(), 1);
        ASSERT_EQ(blue.size(), 1);
        EXPECT_TRUE(red[0]->state().checked);
        blue[0]->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(blue[0]->state().checked);
        EXPECT_FALSE(red[0]->state().checked);
    }
    walkTo(0);

    // A screen pushed on the tab's stack is left through its back button.
    auto* scan = qobject_cast<ui::NavigationController*>(tabBar->selectedViewController());
    ASSERT_NE(scan, nullptr);
    auto* first = scan->topViewController();
    scan->pushViewController(new ui::ViewController, false);
    advance(0.5);
    auto back = findAll(root, QAccessible::Button, "Back");
    ASSERT_EQ(back.size(), 1);
    press(back[0]);
    advance(0.5);
    EXPECT_EQ(scan->topViewController(), first);
    EXPECT_TRUE(findAll(root, QAccessible::Button, "Back").isEmpty());
}

TEST_F(AccessibilityTest, GuidesSettingsAndHelpWorkThroughAccessibility) {
    auto* root = launchToTabs();
    ASSERT_NE(root, nullptr);
    auto tabs = findAll(root, QAccessible::PageTab);
    ASSERT_EQ(tabs.size(), 5);
    press(tabs[3]);
    advance(0.5);

    // A guide opens by its row and its page is left through the back button.
    auto lights = findAll(root, QAccessible::ListItem, "Light Fixtures");
    ASSERT_EQ(lights.size(), 1);
    press(lights[0]);
    advance(0.5);
    EXPECT_TRUE(findAll(root, QAccessible::ListItem, "Light Fixtures").isEmpty());
    press(findAll(root, QAccessible::Button, "Back").value(0));
    advance(0.5);
    EXPECT_EQ(findAll(root, QAccessible::ListItem, "Light Fixtures").size(), 1);

    // Settings from the guide tab: the distance unit, then the FAQ with a panel and its back arrow.
    press(findAll(root, QAccessible::Button, "Settings").value(0));
    advance(1.0);
    auto distance = findAll(root, QAccessible::ListItem, "Distance: Meters");
    ASSERT_EQ(distance.size(), 1);
    press(distance[0]);
    advance(1.0);
    press(findAll(root, QAccessible::ListItem, "Feet").value(0));
    advance(1.0);
    EXPECT_EQ(findAll(root, QAccessible::ListItem, "Distance: Feet").size(), 1);

    press(findAll(root, QAccessible::ListItem, "FAQ").value(0));
    advance(1.0);
    press(findAll(root, QAccessible::ListItem, "How to Use the App").value(0));
    advance(1.0);
    auto next = findAll(root, QAccessible::Button, "Next");
    ASSERT_EQ(next.size(), 1);
    press(next[0]);
    press(next[0]);
    EXPECT_EQ(next[0]->text(QAccessible::Name), "Done") << "the last page's button";
    press(topmost(root, "Back"));
    advance(1.0);
    EXPECT_TRUE(findAll(root, QAccessible::Button, "Next").isEmpty());
    press(topmost(root, "Done")); // closes the FAQ
    advance(1.0);

    // Sharing, by the share sheet's buttons.
    press(findAll(root, QAccessible::ListItem, "Share with Friends").value(0));
    advance(1.0);
    press(findAll(root, QAccessible::Button, "Show QR Code").value(0));
    press(findAll(root, QAccessible::Button, "Close").value(0));
    advance(1.0);
    EXPECT_TRUE(findAll(root, QAccessible::Button, "Show QR Code").isEmpty());
    press(topmost(root, "Done"));
    advance(1.0);
    EXPECT_TRUE(findAll(root, QAccessible::ListItem, "FAQ").isEmpty()) << "the settings are closed";
}
