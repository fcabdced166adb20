#include "Manager/Bluetooth/DeviceKindTable.h"

#include "Platform/Core/AppPaths.h"
#include "UI/Localization/Catalogue.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

// The screens word a reason by its code through the catalogue, the command line prints the
// table's own text: both must say the same in English, and German must have them all.
TEST(DeviceKindTextsTest, EveryKindAndReasonOfTheShippedTableIsInTheCatalogue) {
    const auto table = DeviceKindTable::load(paths::resource(QStringLiteral("bluetooth/device-kinds.json")));
    ASSERT_TRUE(table) << table.error().description().toStdString();
    for (const auto& rule : table->rules()) {
        const QString key = QStringLiteral("evidence.ble.") + rule.reason.code;
        ASSERT_TRUE(Catalogue::contains(key)) << key.toStdString();
        Catalogue::setLanguage(QStringLiteral("en"));
        EXPECT_EQ(Catalogue::text(key), rule.reason.text) << key.toStdString();
        Catalogue::setLanguage(QStringLiteral("de"));
        EXPECT_NE(Catalogue::text(key), rule.reason.text) << key.toStdString() << " has no German text";
    }
    for (DeviceKind kind : {DeviceKind::tracker, DeviceKind::camera, DeviceKind::audio, DeviceKind::unknown}) {
        const QString key = QStringLiteral("evidence.ble.kind.") + toString(kind);
        EXPECT_TRUE(Catalogue::contains(key)) << key.toStdString();
    }
    Catalogue::setLanguage(QString());
}

} // namespace
} // namespace lumivex
