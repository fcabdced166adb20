#include "Manager/Scan/RiskOrder.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace lumivex;

namespace {

// The keys of `rows` in the order placeRows gives.
QStringList placed(const std::vector<QString>& shown, const std::vector<RiskRank>& rows) {
    QStringList keys;
    for (std::size_t i : placeRows(shown, rows))
        keys << rows[i].key;
    return keys;
}

const RiskRank tv{RiskClass::unknown, 2.0, "tv"};
const RiskRank band{RiskClass::unknown, 0.5, "band"};
const RiskRank thermometer{RiskClass::unknown, std::nullopt, "thermometer"};
const RiskRank headphones{RiskClass::harmless, 0.2, "headphones"};
const RiskRank camera{RiskClass::possible, 9.0, "camera"};
const RiskRank nearCamera{RiskClass::possible, 1.0, "near-camera"};
const RiskRank tag{RiskClass::likely, 30.0, "tag"};
const RiskRank twinA{RiskClass::unknown, 3.0, "a-twin"};
const RiskRank twinB{RiskClass::unknown, 3.0, "b-twin"};

TEST(RiskOrder, KindsComeRiskFirstAndNearFirstWithinAClass) {
    EXPECT_EQ(riskClass(DeviceKind::tracker), RiskClass::likely);
    EXPECT_EQ(riskClass(DeviceKind::camera), RiskClass::possible);
    EXPECT_EQ(riskClass(DeviceKind::unknown), RiskClass::unknown);
    EXPECT_EQ(riskClass(std::nullopt), RiskClass::unknown);
    EXPECT_EQ(riskClass(DeviceKind::audio), RiskClass::harmless);

    const struct {
        const char* what;
        std::vector<RiskRank> rows;
        QStringList order;
    } cases[] = {
        {"a camera beats a nearer unknown device",
         {tv, band, thermometer, camera},
         {"camera", "band", "tv", "thermometer"}},
        {"a tracker beats a nearer camera", {nearCamera, tag}, {"tag", "near-camera"}},
        {"harmless kinds come last, however near", {headphones, thermometer, tv}, {"tv", "thermometer", "headphones"}},
        {"near first within a class, unknown distance last", {camera, nearCamera}, {"near-camera", "camera"}},
        {"equal ranks keep one order whatever the list's order", {twinB, twinA}, {"a-twin", "b-twin"}},
        {"the same order again from the other side", {twinA, twinB}, {"a-twin", "b-twin"}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placed({}, c.rows), c.order) << c.what;
}

TEST(RiskOrder, ShownRowsStayWhereTheyAreAndNewcomersArePlacedByTheRule) {
    const struct {
        const char* what;
        std::vector<QString> shown;
        std::vector<RiskRank> rows;
        QStringList order;
    } cases[] = {
        // The band came nearer than the TV since both were shown: neither moves.
        {"shown rows keep their order", {"tv", "band"}, {band, tv}, {"tv", "band"}},
        {"a camera arriving goes above the unknown devices",
         {"tv", "band"},
         {tv, band, camera},
         {"camera", "tv", "band"}},
        {"a headphone arriving goes to the end", {"tv", "band"}, {headphones, tv, band}, {"tv", "band", "headphones"}},
        {"an unknown newcomer goes before the first shown row it ranks before",
         {"camera", "tv"},
         {camera, tv, band},
         {"camera", "band", "tv"}},
        {"two newcomers keep the rule between them", {"tv"}, {tv, nearCamera, tag}, {"tag", "near-camera", "tv"}},
        {"a row no longer heard drops out", {"tv", "band", "camera"}, {camera, tv}, {"tv", "camera"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placed(c.shown, c.rows), c.order) << c.what;
}

} // namespace
