#include "PrivateNotifications.h"

#include "Platform/Notifications/DesktopNotifications.h"
#include "Support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST(DesktopNotificationsTest, ShowsTheNotificationAndHandsBackTheUsersAnswer) {
    PrivateNotifications daemon;
    if (const QString why = daemon.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    DesktopNotifications notifications(daemon.address());
    ASSERT_TRUE(notifications.serviceAvailable());
    QStringList actions;
    int closed = 0;
    DesktopNotifications::Notification n;
    n.title = QStringLiteral("A tracker seems to travel with you");
    n.body = QStringLiteral("A Bluetooth tracker \u201c<b>Tile</b>\u201d");
    n.actions = {{QStringLiteral("show"), QStringLiteral("Show")},
                 {QStringLiteral("mine"), QStringLiteral("It's mine")}};
    n.urgent = true;
    auto id = notifications.notify(
        n, [&](const QString& action) { actions << action; }, [&] { ++closed; });
    ASSERT_TRUE(id) << id.error().description().toStdString();
    ASSERT_TRUE(waitFor([&] { return daemon.log().contains(QStringLiteral("Notify")); }));
    const QString log = daemon.log();
    EXPECT_TRUE(log.contains(QStringLiteral("A tracker seems to travel with you")));
    // A name a tag advertises is text, never markup the server would read.
    EXPECT_TRUE(log.contains(QStringLiteral("&lt;b&gt;Tile&lt;/b&gt;"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("It's mine")));

    daemon.invokeAction(*id, QStringLiteral("mine"));
    daemon.invokeAction(*id + 7, QStringLiteral("show")); // another app's notification
    ASSERT_TRUE(waitFor([&] { return !actions.isEmpty(); }));
    daemon.closeByUser(*id);
    ASSERT_TRUE(waitFor([&] { return closed == 1; }));
    EXPECT_EQ(actions, QStringList{QStringLiteral("mine")});
}

TEST(DesktopNotificationsTest, SaysWhyNothingWasShown) {
    PrivateNotifications emptyBus;
    if (const QString why = emptyBus.start(false); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    DesktopNotifications withoutService(emptyBus.address());
    EXPECT_FALSE(withoutService.serviceAvailable());
    auto shown = withoutService.notify({});
    ASSERT_FALSE(shown);
    EXPECT_TRUE(shown.error().is(NotificationReason::noService));

    DesktopNotifications withoutBus(QStringLiteral("unix:path=/nonexistent/lumivex-test-bus"));
    auto none = withoutBus.notify({});
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.error().is(NotificationReason::noSessionBus));
}

} // namespace
} // namespace lumivex::testing
