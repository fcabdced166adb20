#pragma once

#include "Manager/CoreData/CoreDataManager.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace lumivex::testing {

// Every Bluetooth record of a store's history, sorted, each as "name id-prefix
// tracked/untracked" ("<none>" for what is absent). `waitUntil` waits for the store's
// background read (a virtual-clock test's own).
inline QStringList bleHistoryRecords(CoreDataManager& store,
                                     const std::function<bool(const std::function<bool()>&)>& waitUntil) {
    std::optional<std::vector<SaveBLE>> records;
    store.fetchBLEHistory([&](Result<std::vector<SaveBLE>> r) { records = r.valueOr({}); });
    EXPECT_TRUE(waitUntil([&] { return records.has_value(); }));
    QStringList out;
    for (const auto& r : records.value_or(std::vector<SaveBLE>{}))
        out << QStringLiteral("%1 %2 %3")
                   .arg(r.nameScannerBLE.value_or(QStringLiteral("<none>")),
                        r.idScannerBLE ? r.idScannerBLE->toString().mid(1, 4) : QStringLiteral("<none>"),
                        r.isTrackedBLE ? QStringLiteral("tracked") : QStringLiteral("untracked"));
    out.sort();
    return out;
}

} // namespace lumivex::testing
