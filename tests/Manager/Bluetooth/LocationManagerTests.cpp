#include "Manager/Bluetooth/LocationManager.h"

#include "Platform/Location/FixedLocationService.h"

#include "Support/TestSupport.h"

#include <atomic>

namespace lumivex {
namespace {

using LocationManagerTest = testing::VirtualClockTest;

TEST_F(LocationManagerTest, CurrentLocationIsDeliveredAtOnceOrNotAtAll) {
    auto platform = std::make_shared<FixedLocationService>(GeoLocation{52.52, 13.405});
    LocationManager manager(platform);
    std::optional<Location> got;
    manager.requestCurrentLocation([&](const Location& l) { got = l; });
    EXPECT_EQ(got, (Location{52.52, 13.405}));

    platform->setPosition(std::nullopt);
    int calls = 0;
    manager.requestCurrentLocation([&](const Location&) { ++calls; });
    clock->runPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(LocationManagerTest, AuthorizationCheckRunsInTheBackgroundAndAlertsOnlyWhenDenied) {
    struct Case {
        std::shared_ptr<LocationService> platform;
        QString printed; // empty: nothing printed
        bool alert;
    };
    using S = LocationAuthorizationStatus;
    auto fixed = [](S status, bool enabled = true) {
        return std::make_shared<FixedLocationService>(std::nullopt, status, enabled);
    };
    const std::vector<Case> cases = {
        {nullptr, "none", false},
        {fixed(S::denied, false), "denied", false},
        {fixed(S::notDetermined), "notDetermined", false},
        {fixed(S::restricted), "restricted", false},
        {fixed(S::denied), "", true},
        {fixed(S::authorizedAlways), "", false},
        {fixed(S::authorizedWhenInUse), "", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        console->clear();
        LocationManager manager(cases[i].platform);
        std::atomic<int> alerts{0};
        std::atomic<bool> alertOnMain{false};
        manager.checkLocationAuthorization([&] {
            alertOnMain = clock->isMainThread();
            ++alerts;
        });
        clock->drainBackground();
        EXPECT_EQ(console->lines(), cases[i].printed.isEmpty() ? QStringList() : QStringList{cases[i].printed}) << i;
        EXPECT_EQ(alerts.load(), cases[i].alert ? 1 : 0) << i;
        EXPECT_FALSE(alertOnMain.load()) << i;
    }
}

TEST(LocationServiceTest, FixedPositionText) {
    EXPECT_EQ(LocationService::parsePosition(QStringLiteral("48.85, 2.35"))->latitude, 48.85);
    EXPECT_EQ(LocationService::parsePosition(QStringLiteral("-33.9,151.2"))->longitude, 151.2);
    for (const char* bad : {"", "48.85", "91,0", "0,181", "a,b", "1,2,3", "nan,0", "inf,1"})
        EXPECT_FALSE(LocationService::parsePosition(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace lumivex
