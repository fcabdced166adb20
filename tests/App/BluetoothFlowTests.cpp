// The Bluetooth scan as a person uses it, through assistive technology only: switch to
// Bluetooth, scan, open a device, mark it as one's own, and find it under "Favorite devices"
// on the next scan.
#include "AppFixture.h"

#include "Flows/Scanner/BluetoothScanner/BluetoothScannerViewController.h"
#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Platform/UI/NavigationController.h"

#include <QAccessible>
#include <QCoreApplication>

using namespace lumivex;
using lumivex::testing::AppFixture;

namespace {

QList<QAccessibleInterface*> findAll(QAccessibleInterface* root, QAccessible::Role role, const QString& name = {}) {
    QList<QAccessibleInterface*> found;
    if (!root || root->state().invisible) return found;
    if (root->role() == role && (name.isEmpty() || root->text(QAccessible::Name).startsWith(name))) found << root;
    for (int i = 0; i < root->childCount(); ++i)
        found += findAll(root->child(i), role, name);
    return found;
}

QStringList names(const QList<QAccessibleInterface*>& nodes) {
    QStringList out;
    for (auto* node : nodes)
        out << node->text(QAccessible::Name);
    return out;
}

class BluetoothFlowTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        SimulatedRadioScript::Peripheral pod;
        pod.peripheral = {podId, QStringLiteral("My Pod 2")};
        pod.start = 0.2;
        pod.interval = 0.3;
        pod.rssi = {-59};
        SimulatedRadioScript::Peripheral camera;
        camera.peripheral = {cameraId, QStringLiteral("ESP32-CAM")};
        camera.start = 0.3;
        camera.interval = 0.4;
        camera.rssi = {-80};
        radioScript.peripherals = {pod, camera};
        preferences().set("onboarding", true);
        launch();
        ASSERT_TRUE(waitForStartToFinish());
        root = QAccessible::queryAccessibleInterface(scene->window->widget());
        scanTab = qobject_cast<ui::NavigationController*>(rootAs<AppTabBarController>()->selectedViewController());
    }
    void press(QAccessibleInterface* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << control->text(QAccessible::Name).toStdString();
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        advance(0.05);
    }
    QAccessibleInterface* one(QAccessible::Role role, const QString& name) {
        const auto found = findAll(root, role, name);
        EXPECT_EQ(found.size(), 1) << name.toStdString() << ": "
                                   << names(findAll(root, role)).join(" | ").toStdString();
        return found.value(0);
    }
    void scan() {
        press(one(QAccessible::Button, QStringLiteral("Scan")));
        advance(5.3);
    }
    BluetoothScannerViewController* scanScreen() const {
        return qobject_cast<BluetoothScannerViewController*>(scanTab->topViewController());
    }
    bool scanning() { return services->deviceManager().bluetoothManager().centralManager()->isScanning(); }

    const QUuid podId = QUuid::fromString(QStringLiteral("{aaaa0000-0000-0000-0000-000000000001}"));
    const QUuid cameraId = QUuid::fromString(QStringLiteral("{bbbb0000-0000-0000-0000-000000000002}"));
    QAccessibleInterface* root = nullptr;
    ui::NavigationController* scanTab = nullptr;
};

TEST_F(BluetoothFlowTest, ADeviceMarkedAsOwnIsAFavouriteOnTheNextScan) {
    press(one(QAccessible::CheckBox, QStringLiteral("Bluetooth mode")));
    scan();
    ASSERT_NE(scanScreen(), nullptr);
    // A row says what its device probably is, when its advertisements tell; a possible camera
    // comes before a nearer device nothing is known about.
    EXPECT_EQ(names(findAll(root, QAccessible::ListItem)),
              (QStringList{"ESP32-CAM, Possible camera, UUID: BBBB0000-0000-0000-0000-000000000002, 10m",
                           "My Pod 2, UUID: AAAA0000-0000-0000-0000-000000000001, 1m"}));
    // The scan's session wrote both devices to the app's history, once each.
    std::optional<std::vector<SaveBLE>> history;
    services->store().fetchBLEHistory([&](Result<std::vector<SaveBLE>> r) { history = r.valueOr({}); });
    ASSERT_TRUE(waitUntil([&] { return history.has_value(); }));
    EXPECT_EQ(history->size(), 2u);

    press(one(QAccessible::ListItem, QStringLiteral("ESP32-CAM")));
    ASSERT_NE(qobject_cast<DetailsBluetoothViewController*>(scanTab->topViewController()), nullptr);
    auto* favourite = one(QAccessible::CheckBox, QStringLiteral("Favorite"));
    EXPECT_FALSE(favourite->state().checked);
    press(favourite);
    EXPECT_TRUE(favourite->state().checked);
    ASSERT_EQ(services->deviceRepository()->fetchAll().size(), 1u);
    EXPECT_EQ(services->deviceRepository()->fetchAll()[0]->id, cameraId);
    EXPECT_NE(one(QAccessible::Button, QStringLiteral("I Found It")), nullptr);

    press(one(QAccessible::Button, QStringLiteral("Back"))); // to the list
    advance(0.5);
    EXPECT_EQ(scanTab->topViewController(), scanScreen());
    press(one(QAccessible::Button, QStringLiteral("Back"))); // home
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scanScreen(), nullptr);

    scan();
    ASSERT_NE(scanScreen(), nullptr);
    const auto rows = names(findAll(root, QAccessible::ListItem));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("ESP32-CAM")) << rows.join(" | ").toStdString();
    EXPECT_EQ(scanScreen()->tableView()->headerText(0), "Favorite devices");
    EXPECT_EQ(scanScreen()->tableView()->headerText(1), "Suspicious devices:");
}

TEST_F(BluetoothFlowTest, AScanLeftEarlyStillStopsScanningAtTheEndOfItsCount) {
    press(one(QAccessible::CheckBox, QStringLiteral("Bluetooth mode")));
    press(one(QAccessible::Button, QStringLiteral("Scan")));
    QPointer<BluetoothScannerViewController> screen = scanScreen();
    ASSERT_NE(screen, nullptr);
    const double began = clock->now() - 0.05; // press() lets 0.05 s pass
    auto advanceTo = [&](double seconds) { advance(began + seconds + 1e-6 - clock->now()); };
    advanceTo(2.0);
    screen->backButtonClickWithSender(screen->backButton()); // the bar is hidden: only code can
    EXPECT_NE(scanTab->topViewController(), screen.data());
    advanceTo(5.1);
    EXPECT_TRUE(scanning());
    advanceTo(5.2);
    EXPECT_FALSE(scanning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()); // let go once its count ended
}

} // namespace
