#include "Manager/Watch/WatchPlace.h"

#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

WatchPlace at(double lat, double lon, double accuracy) {
    return WatchPlace{WatchPlace::Position{lat, lon, accuracy}, std::nullopt};
}

WatchPlace on(const char* network) {
    return WatchPlace{std::nullopt, QString::fromUtf8(network)};
}

TEST(WatchPlaceTest, TwoPlacesAreApartOnlyWhenSurelySo) {
    // 0.0045 degrees of latitude are about 500 m; 0.009 about 1000 m.
    struct Case {
        const char* what;
        WatchPlace a, b;
        bool distinct;
    };
    const Case cases[] = {
        {"500 m apart, precise", at(52.52, 13.405, 10), at(52.5245, 13.405, 10), true},
        {"500 m apart with 800 m accuracy", at(52.52, 13.405, 20), at(52.5245, 13.405, 800), false},
        {"1000 m apart with 800 m accuracy on both", at(52.5155, 13.405, 800), at(52.5245, 13.405, 800), false},
        {"350 m apart, precise: same place", at(52.52, 13.405, 0), at(52.52315, 13.405, 0), false},
        {"450 m apart but 60 m of accuracy", at(52.52, 13.405, 30), at(52.52405, 13.405, 30), false},
        {"a negative or NaN accuracy does not shrink the margin", at(52.52, 13.405, -500), at(52.52315, 13.405, 0),
         false},
        {"two networks", on("aa:bb:cc:00:00:01 192.168.1.0/24"), on("aa:bb:cc:00:00:02 192.168.1.0/24"), true},
        {"the same network", on("aa:bb:cc:00:00:01 192.168.1.0/24"), on("aa:bb:cc:00:00:01 192.168.1.0/24"), false},
        {"a position against a network", at(52.52, 13.405, 10), on("aa:bb:cc:00:00:01 192.168.1.0/24"), false},
        {"anything against nowhere", at(52.52, 13.405, 10), WatchPlace{}, false},
        {"positions decide over networks (a hotspot at the same desk)",
         WatchPlace{WatchPlace::Position{52.52, 13.405, 10}, QStringLiteral("aa:bb:cc:00:00:01 192.168.1.0/24")},
         WatchPlace{WatchPlace::Position{52.52, 13.405, 10}, QStringLiteral("gw 10.8.0.1 10.8.0.0/24")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WatchPlace::distinct(c.a, c.b), c.distinct);
        EXPECT_EQ(WatchPlace::distinct(c.b, c.a), c.distinct);
    }
}

TEST(WatchPlaceTest, NetworkKeysNameTheGatewayAndTheSubnet) {
    EXPECT_EQ(WatchPlace::networkKey(QStringLiteral("AA:BB:CC:00:00:01"), QStringLiteral("192.168.1.1"),
                                     QStringLiteral("192.168.1.0/24")),
              QStringLiteral("aa:bb:cc:00:00:01 192.168.1.0/24"));
    EXPECT_EQ(WatchPlace::networkKey(std::nullopt, QStringLiteral("10.8.0.1"), QStringLiteral("10.8.0.0/24")),
              QStringLiteral("gw 10.8.0.1 10.8.0.0/24"));
    EXPECT_EQ(on("gw 10.8.0.1 10.8.0.0/24").subnet(), QStringLiteral("10.8.0.0/24"));
}

} // namespace
} // namespace lumivex::testing
