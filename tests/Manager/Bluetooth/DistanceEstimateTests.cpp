#include "Manager/Bluetooth/DistanceEstimate.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

TEST(DistanceEstimateTest, KnownStrengthsGiveMetresAndMeaninglessOnesNone) {
    struct Case {
        int rssi;
        std::optional<double> metres;
    };
    const Case cases[] = {
        {-59, 1.01076},
        {-50, 0.19106},
        {-80, 9.52156},
        {-100, 52.6816},
        {-1, 0.0},
        {-127, 332.019},
        // The radio's "not available", impossible readings and garbage: unknown, not -1 m or 2 km.
        {127, std::nullopt},
        {0, std::nullopt},
        {1, std::nullopt},
        {500, std::nullopt},
        {-128, std::nullopt},
        {-32768, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto metres = estimatedDistanceMeters(c.rssi);
        EXPECT_EQ(isKnownSignalStrength(c.rssi), c.metres.has_value()) << c.rssi;
        ASSERT_EQ(metres.has_value(), c.metres.has_value()) << c.rssi;
        if (metres) {
            EXPECT_NEAR(*metres, *c.metres, *c.metres * 1e-3 + 1e-9) << c.rssi;
        }
    }
}

} // namespace
} // namespace lumivex
