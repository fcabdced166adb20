#include "RiskOrder.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace lumivex {

RiskClass riskClass(std::optional<DeviceKind> kind) {
    switch (kind.value_or(DeviceKind::unknown)) {
    case DeviceKind::tracker:
        return RiskClass::likely;
    case DeviceKind::camera:
        return RiskClass::possible;
    case DeviceKind::audio:
        return RiskClass::harmless;
    case DeviceKind::unknown:
        break;
    }
    return RiskClass::unknown;
}

bool ranksBefore(const RiskRank& a, const RiskRank& b) {
    if (a.risk != b.risk) return a.risk < b.risk;
    if (a.distance.has_value() != b.distance.has_value()) return a.distance.has_value();
    if (a.distance && *a.distance != *b.distance) return *a.distance < *b.distance;
    return a.key < b.key;
}

std::vector<std::size_t> placeRows(const std::vector<QString>& shownKeys, const std::vector<RiskRank>& rows) {
    QHash<QString, std::size_t> shownAt;
    for (std::size_t i = 0; i < shownKeys.size(); ++i)
        shownAt.insert(shownKeys[i], i);
    std::vector<std::size_t> order, newcomers;
    for (std::size_t i = 0; i < rows.size(); ++i)
        (shownAt.contains(rows[i].key) ? order : newcomers).push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return shownAt.value(rows[a].key) < shownAt.value(rows[b].key);
    });
    std::stable_sort(newcomers.begin(), newcomers.end(),
                     [&](std::size_t a, std::size_t b) { return ranksBefore(rows[a], rows[b]); });
    for (std::size_t n : newcomers) {
        const auto at = std::find_if(order.begin(), order.end(), [&](std::size_t i) {
            return shownAt.contains(rows[i].key) && ranksBefore(rows[n], rows[i]);
        });
        order.insert(at, n);
    }
    return order;
}

} // namespace lumivex
